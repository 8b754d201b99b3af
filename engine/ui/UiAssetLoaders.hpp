#pragma once

#include <vector>

#include "engine/render/AssetLoaderSpec.hpp"

namespace Engine {

// The UI module's files: animation clips (.anim, the JSON of AnimationClip).
std::vector<AssetLoaderSpec> UiAssetLoaders();

// Registers the render module's files (pictures, sprites, materials) and this module's
// with the asset loaders, so templates, the address loader and Resources can read them.
// Programs and test worlds call it once at start; calling it again changes nothing.
void RegisterRenderAndUiAssetLoaders();

}  // namespace Engine
