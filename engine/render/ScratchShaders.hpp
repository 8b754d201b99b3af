#pragma once

#include <vector>

#include "engine/render/PixelRect.hpp"
#include "engine/render/Shader.hpp"

namespace Engine {

class Material;
class RenderTexture;

// Shaders for surfaces that a finger rubs away (scratch areas), registered with the
// built-in shaders.
//
// kScratchBrush runs over a render texture with Graphics::Blit:
//   pass 0 (additive) adds the alpha of a stroke: a capsule of radius "_HoleRadius" from
//     ("_LastHoleCenterX", "_LastHoleCenterY") to ("_HoleCenterX", "_HoleCenterY"), in
//     uv units with x scaled by "_Aspect" (width / height, 1 when unset), so the radius
//     is measured in heights of the texture and the stroke stays round on a wide area;
//   pass 1 (replace) clears the texture to transparent black.
// kScratchCover is the UI default shader whose alpha is cut by the alpha of the texture
// "_CutTex" at the same uv: what the brush painted shows through the covering layer.
inline constexpr const char* kScratchBrush = "Hidden/ScratchBrush";
inline constexpr const char* kScratchCover = "UI/ScratchCover";
inline constexpr int kScratchStrokePass = 0;
inline constexpr int kScratchClearPass = 1;

// The two shaders above (the registry adds them to the built-in ones).
std::vector<Shader> ScratchShaders();

// The pixels of `texture` that the brush's stroke pass can touch with the material's
// current properties (the stroke's bounds widened by its soft edge), clipped to the
// texture; empty when the stroke lies outside it.
PixelRect ScratchStrokeBounds(const RenderTexture& texture, const Material& brush);

}  // namespace Engine
