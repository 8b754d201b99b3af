#include "engine/render/AssetLoaderSpec.hpp"

#include <string_view>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialFile.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {

namespace {

// "Common/Textures/coin.png" -> "coin": sprites are matched by name in game code.
std::string Stem(const std::string& address) {
    std::string name = address.substr(address.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

std::shared_ptr<Texture2D> Picture(std::span<const uint8_t> bytes, const std::string& address) {
    auto texture = DecodeImage(bytes, address);
    texture->name = Stem(address);
    return texture;
}

}  // namespace

std::vector<AssetLoaderSpec> RenderAssetLoaders() {
    // SVG sources are drawn art: SDL_image rasterises them at their declared size.
    const std::vector<std::string> pictures{".png", ".jpg", ".jpeg", ".svg"};
    std::vector<AssetLoaderSpec> specs;
    specs.push_back(
        {typeid(Texture2D), pictures,
         [](std::span<const uint8_t> bytes, const std::string& address, const AssetLoaderSpec::Resolve&) {
             return std::shared_ptr<void>(Picture(bytes, address));
         }});
    specs.push_back(
        {typeid(Texture), pictures,
         [](std::span<const uint8_t> bytes, const std::string& address, const AssetLoaderSpec::Resolve&) {
             return std::shared_ptr<void>(std::shared_ptr<Texture>(Picture(bytes, address)));
         }});
    // FIXME: a picture file carries no sprite settings, so file-loaded sprites are whole
    // pictures with a centred pivot and no 9-slice border; sliced sprites are made in code
    // (Sprite::Create with a border) until a settings file beside the picture is read.
    specs.push_back(
        {typeid(Sprite), pictures,
         [](std::span<const uint8_t> bytes, const std::string& address, const AssetLoaderSpec::Resolve&) {
             auto texture = Picture(bytes, address);
             return std::shared_ptr<void>(Sprite::Create(texture, texture->name));
         }});
    specs.push_back({typeid(Material),
                     {".mat"},
                     [](std::span<const uint8_t> bytes, const std::string& address,
                        const AssetLoaderSpec::Resolve& resolve) {
                         const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                                     bytes.size());
                         return std::shared_ptr<void>(ReadMaterialFile(text, address, resolve));
                     }});
    return specs;
}

}  // namespace Engine
