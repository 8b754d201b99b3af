#pragma once

// Forward declarations of the asset module.
namespace Engine {

class Addressables;
class AssetLoaders;
class AssetPaths;
class AssetResolver;
class AssetFormatError;
class Resources;
class Template;
struct AssetSource;
struct TextAsset;

}  // namespace Engine
