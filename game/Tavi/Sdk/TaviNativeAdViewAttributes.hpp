/*
 * Holds the position, size and colours of a native ad in plain public fields. A caller gives the
 * geometry through the constructor or the fields, chains the colour setters as needed, and ToJson
 * writes the result.
 */
#pragma once

#include <string>

namespace Tavi::Sdk {

// Where a native ad goes on the screen and its colours, sent to the native side as JSON.
struct TaviNativeAdViewAttributes {
    // A field added here also needs its own line in ToJson, which lists the keys by hand.
    int heightPixel = 0;
    int upperLeftCornerX = 0;
    int upperLeftCornerY = 0;
    int widthPixel = 0;
    int hostScreenWidth = 0;
    int hostScreenHeight = 0;
    // Empty until set.
    std::string backgroundColorHex;
    std::string titleTextColorHex;
    std::string descriptionTextColorHex;
    std::string buttonColorHex;
    std::string buttonTextColorHex;
    std::string buttonBorderColorHex;
    std::string advertiserNameColorHex;
    std::string adChoicesForegroundColorHex;

    TaviNativeAdViewAttributes() = default;
    // Since the struct declares constructors it can't be brace-filled field by field: six ints in
    // braces go through this constructor, in its order, not the order of the fields.
    TaviNativeAdViewAttributes(int upperLeftCornerX, int upperLeftCornerY, int widthPixel, int heightPixel,
                               int hostScreenWidth, int hostScreenHeight);

    TaviNativeAdViewAttributes& setBackgroundColor(const std::string& hex);
    TaviNativeAdViewAttributes& setTitleTextColor(const std::string& hex);
    TaviNativeAdViewAttributes& setDescriptionTextColor(const std::string& hex);
    TaviNativeAdViewAttributes& setButtonColor(const std::string& hex);
    TaviNativeAdViewAttributes& setButtonTextColor(const std::string& hex);
    TaviNativeAdViewAttributes& setButtonBorderColor(const std::string& hex);
    TaviNativeAdViewAttributes& setAdvertiserNameColor(const std::string& hex);
    TaviNativeAdViewAttributes& setAdChoicesForegroundColor(const std::string& hex);

    // Every field by name, in declaration order.
    std::string ToJson() const;
};

}  // namespace Tavi::Sdk
