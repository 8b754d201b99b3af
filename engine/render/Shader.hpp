#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Pixel.hpp"

namespace Engine {

class Material;
class Texture;

// How a pass's output meets what is already in the target. The fragment's coverage
// (anti-aliased edges) then mixes the result with the old pixel.
enum class BlendMode : uint8_t {
    Alpha,     // src over dst by src alpha (straight alpha), alpha accumulates
    Additive,  // dst + src * src alpha, each channel saturating, alpha too
    Replace,   // the shader's output is the new pixel (it may read `destination`)
};

// A horizontal run of pixels that one draw covers, handed to a pass in one call so that
// a shader's per-call cost is paid per run, not per pixel. Attributes are affine along
// the run: the value at pixel i is start + i * step.
struct FragmentSpan {
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;  // the draw's texture, else the material's "_MainTex"
    int x = 0;                             // first pixel of the run in the target
    int y = 0;
    int count = 0;
    float u = 0, v = 0, du = 0, dv = 0;  // texture coordinate at the first pixel centre, step
    float color[4] = {1, 1, 1, 1};       // vertex colour (0..1) at the first pixel
    float dcolor[4] = {0, 0, 0, 0};      // vertex colour step
    float worldX = 0, worldY = 0, dWorldX = 0, dWorldY = 0;  // vertex world position, step
    float localX = 0, localY = 0, dLocalX = 0, dLocalY = 0;  // vertex local position, step
    const uint8_t* coverage = nullptr;                       // per pixel 0..255; nullptr: fully covered
    const Pixel* destination = nullptr;  // the target's pixels of the run before this pass
    int targetWidth = 0;
    int targetHeight = 0;
};

// Writes `span.count` output pixels (straight alpha) for a run.
using FragmentFunction = std::function<void(const FragmentSpan& span, Pixel* out)>;

// Optionally draws a run straight into the target rows (`target` is the run's first
// pixel), blending as the pass's blend mode would; returns false to leave the run to
// `fragment` and the blend. Lets common cases skip the intermediate buffer.
using DirectFunction = std::function<bool(const FragmentSpan& span, Pixel* target)>;

struct ShaderPass {
    ShaderPass() = default;
    ShaderPass(FragmentFunction f, BlendMode b = BlendMode::Alpha, DirectFunction d = {})
        : fragment(std::move(f)), blend(b), direct(std::move(d)) {}

    FragmentFunction fragment;
    BlendMode blend = BlendMode::Alpha;
    DirectFunction direct;
};

// A CPU shader: named passes that colour pixels. Materials refer to shaders by name.
struct Shader {
    std::string name;
    std::vector<ShaderPass> passes;
};

}  // namespace Engine
