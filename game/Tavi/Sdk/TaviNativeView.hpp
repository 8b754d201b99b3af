#pragma once

#include <optional>
#include <string>

namespace Tavi::Sdk {

// One element of a native ad's layout.
struct TaviNativeItemProperty {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool usesPixel = false;
    std::string backgroundColor;
    std::string textColor;
    int textSize = 0;

    std::string ToJson() const;
};

struct TaviNativeConfig {
    std::optional<TaviNativeItemProperty> parentProperty;
};

// A native ad's layout; only the parent element is sent so far.
struct TaviNativeView {
    static constexpr const char* kParent = "parent";
    static constexpr const char* kAppIcon = "appIcon";
    static constexpr const char* kMainImage = "mainImage";
    static constexpr const char* kTitle = "title";
    static constexpr const char* kDesc = "desc";
    static constexpr const char* kAdLogo = "adLogo";
    static constexpr const char* kCta = "cta";

    TaviNativeConfig config;

    // {"parent":{...}} when the config has a parent element, else {}.
    std::string toJSON() const;
};

}  // namespace Tavi::Sdk
