#pragma once

// Forward declarations of the asset module.
namespace Engine {

class AddressLoader;
class AssetLoaders;
class AssetPaths;
class AssetResolver;
class AssetFormatError;
class Resources;
class Template;
struct AssetSource;
struct TextAsset;

}  // namespace Engine
