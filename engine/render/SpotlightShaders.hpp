#pragma once

#include <vector>

#include "engine/render/Shader.hpp"

namespace Engine {

// Spotlight masks: the graphic's colour (vertex colour x "_Color") everywhere except
// inside a hole, which is left clear. The hole is measured in the draw's local space
// (a canvas's rect space for UI graphics):
//   "_Center"  vector, the hole's centre (x, y)
//   "_SliderX", "_SliderY"  half width and half height of the rectangular hole
//   "_Slider"  radius of the round hole
// The hole's edge is anti-aliased over one pixel. The graphic's texture is not read:
// the mask is a flat colour, so a full-screen mask costs one blend of the screen.
namespace SpotlightShaders {

inline constexpr const char* kRect = "UI/SpotlightRect";
inline constexpr const char* kCircle = "UI/SpotlightCircle";

}  // namespace SpotlightShaders

// Both spotlight shaders, for the built-in list.
std::vector<Shader> SpotlightShaderList();

}  // namespace Engine
