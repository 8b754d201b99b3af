#pragma once

namespace Engine {

// The loaders of the asset module itself: templates (.prefab) and text assets
// (.json, .txt, .csv, .bytes, .xml), and the platform's sounds (.wav, .mp3, .ogg as
// AudioClip). Called once, before the first loader lookup.
void RegisterBuiltinLoaders();

}  // namespace Engine
