#pragma once

namespace OrlinFramework::UI {

// The shaders the widgets' materials use, by the names materials give.
//
// "UI/CircleMaskShine": a band of light that sweeps diagonally across the graphic as
// "_AniTime" goes from 0 (before the lower-left corner) to 1 (past the upper-right one),
// cut to the main texture's alpha, or to the circle inscribed in the rect when there is
// no texture. "_ShineWidth" is the band's half width in texture units (default 0.18);
// the light has the material's "_Color" times the vertex colour.
//
// "UI/UIMaskClip": draws like the default UI shader, inside the world-space rectangle
// "_UIClipRect" (x, y, width, height) only; without that property nothing is clipped.
inline constexpr const char* kShineShader = "UI/CircleMaskShine";
inline constexpr const char* kClipShader = "UI/UIMaskClip";

// Registers both with the engine's shader registry (again: replaces them).
void RegisterWidgetShaders();

}  // namespace OrlinFramework::UI
