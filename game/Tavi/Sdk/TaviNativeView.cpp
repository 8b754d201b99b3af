/*
 * Turns native ad layout elements into JSON text, with one shared conversion for a single element
 * and for the parent inside a view.
 */
#include "game/Tavi/Sdk/TaviNativeView.hpp"

#include <nlohmann/json.hpp>

namespace Tavi::Sdk {
namespace {

nlohmann::ordered_json ToObject(const TaviNativeItemProperty& p) {
    nlohmann::ordered_json json;
    json["x"] = p.x;
    json["y"] = p.y;
    json["width"] = p.width;
    json["height"] = p.height;
    json["usesPixel"] = p.usesPixel;
    json["backgroundColor"] = p.backgroundColor;
    json["textColor"] = p.textColor;
    json["textSize"] = p.textSize;
    return json;
}

}  // namespace

std::string TaviNativeItemProperty::ToJson() const {
    return ToObject(*this).dump();
}

// Starts from an explicit empty object, because a default-constructed json value would be written
// as null instead of {} when there is no parent.
std::string TaviNativeView::toJSON() const {
    // Written by a JSON writer, so no trailing comma can occur.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (config.parentProperty) {
        json[kParent] = ToObject(*config.parentProperty);
    }
    return json.dump();
}

}  // namespace Tavi::Sdk
