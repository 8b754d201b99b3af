#pragma once

#include <memory>
#include <string_view>

#include "engine/render/AssetLoaderSpec.hpp"

namespace Engine {

class Material;

// Reads a material file:
//   {"shader": "UI/Default", "name": "...",
//    "floats": {"_Slider": 100}, "vectors": {"_Center": [0, 0, 0, 0]},
//    "colors": {"_Color": "#FFFFFFFF"}, "textures": {"_MainTex": "Common/Textures/a.png"}}
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1; vectors have 1 to 4
// numbers. Textures are resolved through `resolve` (missing ones stay empty). Throws
// std::runtime_error naming `address` and the fault.
std::shared_ptr<Material> ReadMaterialFile(std::string_view text, const std::string& address,
                                           const AssetLoaderSpec::Resolve& resolve);

}  // namespace Engine
