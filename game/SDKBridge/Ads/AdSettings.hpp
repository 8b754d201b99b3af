#pragma once

#include <cstdint>

namespace SDKBridge::Ads {

// Screen-pixel offsets of a native ad's rectangle.
struct NativeRect {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    friend bool operator==(const NativeRect&, const NativeRect&) = default;
};

// Optional layout of banners and native ads.
struct AdSettings {
    // A banner of that height in pixels.
    explicit AdSettings(int32_t bannerheight) : bannerHeight(bannerheight) {}
    // A native ad's rectangle; note the order top, bottom, left, right.
    AdSettings(int32_t top, int32_t buttom, int32_t left, int32_t right)
        : nativeRect{left, right, top, buttom} {}

    NativeRect nativeRect;
    int32_t bannerHeight = 0;
};

}  // namespace SDKBridge::Ads
