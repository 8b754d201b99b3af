#pragma once

#include <vector>

#include "engine/render/AssetLoaderSpec.hpp"

namespace Engine {

// The UI module's files: animation clips (.anim, the JSON of AnimationClip).
std::vector<AssetLoaderSpec> UiAssetLoaders();

}  // namespace Engine
