/*
 * Fills the placement and colours of a native ad and turns them into one JSON object for the
 * native side. Values are stored and written as given, with no check of ranges or colour format.
 */
#include "game/Tavi/Sdk/TaviNativeAdViewAttributes.hpp"

#include <nlohmann/json.hpp>

namespace Tavi::Sdk {

// The arguments run x, y, width, height, but the members start with the height: (10, 20, 300, 250,
// 1080, 1920) gives widthPixel 300 and heightPixel 250. Swapping the two compiles without
// complaint, as all six are ints.
TaviNativeAdViewAttributes::TaviNativeAdViewAttributes(int x, int y, int width, int height, int screenWidth,
                                                       int screenHeight)
    : heightPixel(height),
      upperLeftCornerX(x),
      upperLeftCornerY(y),
      widthPixel(width),
      hostScreenWidth(screenWidth),
      hostScreenHeight(screenHeight) {}

// Each setter returns the object itself, so calls can be chained.
#define TAVI_COLOUR_SETTER(Setter, field)                                                    \
    TaviNativeAdViewAttributes& TaviNativeAdViewAttributes::Setter(const std::string& hex) { \
        field = hex;                                                                         \
        return *this;                                                                        \
    }
TAVI_COLOUR_SETTER(setBackgroundColor, backgroundColorHex)
TAVI_COLOUR_SETTER(setTitleTextColor, titleTextColorHex)
TAVI_COLOUR_SETTER(setDescriptionTextColor, descriptionTextColorHex)
TAVI_COLOUR_SETTER(setButtonColor, buttonColorHex)
TAVI_COLOUR_SETTER(setButtonTextColor, buttonTextColorHex)
TAVI_COLOUR_SETTER(setButtonBorderColor, buttonBorderColorHex)
TAVI_COLOUR_SETTER(setAdvertiserNameColor, advertiserNameColorHex)
TAVI_COLOUR_SETTER(setAdChoicesForegroundColor, adChoicesForegroundColorHex)
#undef TAVI_COLOUR_SETTER

std::string TaviNativeAdViewAttributes::ToJson() const {
    // ordered_json keeps the keys in the order they are inserted; the plain json type would sort
    // them by name.
    nlohmann::ordered_json json;
    json["heightPixel"] = heightPixel;
    json["upperLeftCornerX"] = upperLeftCornerX;
    json["upperLeftCornerY"] = upperLeftCornerY;
    json["widthPixel"] = widthPixel;
    json["hostScreenWidth"] = hostScreenWidth;
    json["hostScreenHeight"] = hostScreenHeight;
    // A colour that was never set is still written, as an empty string.
    json["backgroundColorHex"] = backgroundColorHex;
    json["titleTextColorHex"] = titleTextColorHex;
    json["descriptionTextColorHex"] = descriptionTextColorHex;
    json["buttonColorHex"] = buttonColorHex;
    json["buttonTextColorHex"] = buttonTextColorHex;
    json["buttonBorderColorHex"] = buttonBorderColorHex;
    json["advertiserNameColorHex"] = advertiserNameColorHex;
    json["adChoicesForegroundColorHex"] = adChoicesForegroundColorHex;
    return json.dump();
}

}  // namespace Tavi::Sdk
