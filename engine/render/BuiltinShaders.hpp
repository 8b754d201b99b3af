#pragma once

#include <vector>

#include "engine/render/Shader.hpp"

namespace Engine {

// The engine's own shaders, registered with the registry on first use:
// "UI/Default" (texture x vertex colour x "_Color", alpha blended; no texture = white)
// "Hidden/BlitCopy" (the texture's pixels replace the target's), "UI/Greyscale" (the
// default look in grey, dimmed by "_Brightness") and the scratch
// shaders of ScratchShaders.hpp.
std::vector<Shader> BuiltinShaders();

// The default UI fragment, exposed so that game shaders can start from it, and its
// direct form (fills, masks and plain textures drawn straight into the target).
void DefaultUIFragment(const FragmentSpan& span, Pixel* out);
bool DefaultUIDirect(const FragmentSpan& span, Pixel* target);

}  // namespace Engine
