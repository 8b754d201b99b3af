/*
 * Describes how .anim files become AnimationClip objects and registers that loader together with
 * the render module's. UiAssetLoaders only builds specs; RegisterRenderAndUiAssetLoaders joins
 * both lists and adds one entry per extension, wrapping each load function so that it takes an
 * AssetSource.
 */
#include "engine/ui/UiAssetLoaders.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/ui/AnimationClip.hpp"

namespace Engine {

std::vector<AssetLoaderSpec> UiAssetLoaders() {
    std::vector<AssetLoaderSpec> specs;
    specs.push_back(
        {typeid(AnimationClip),
         {".anim"},
         [](std::span<const uint8_t> bytes, const std::string& address, const AssetLoaderSpec::Resolve&) {
             const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
             try {
                 auto clip = std::make_shared<AnimationClip>(
                     AnimationClip::FromJson(Engine::ParseJson<Json>(text, true)));
                 if (clip->name.empty()) {
                     // A clip without a name takes its file's: "ui/panel.open.anim" gives
                     // "panel.open". With no slash in the address, find_last_of returns npos and
                     // npos + 1 wraps to 0, so the whole address counts as the file name.
                     const std::string file = address.substr(address.find_last_of('/') + 1);
                     clip->name = file.substr(0, file.find_last_of('.'));
                 }
                 return std::shared_ptr<void>(clip);
             } catch (const std::exception& e) {
                 // Rethrown with the address, since a parse error alone does not tell which file
                 // it came from.
                 throw std::runtime_error("animation clip '" + address + "': " + e.what());
             }
         }});
    return specs;
}

void RegisterRenderAndUiAssetLoaders() {
    std::vector<AssetLoaderSpec> specs = RenderAssetLoaders();
    for (AssetLoaderSpec& s : UiAssetLoaders()) {
        specs.push_back(std::move(s));
    }
    for (const AssetLoaderSpec& spec : specs) {
        for (const std::string& ext : spec.extensions) {
            // The load function is copied into the lambda because specs is destroyed when this
            // function returns.
            AssetLoaders::Add(spec.type, {ext}, [load = spec.load](const AssetSource& source) {
                AssetLoaderSpec::Resolve resolve;
                if (source.resolver != nullptr) {
                    resolve = [r = source.resolver](const std::string& address, std::type_index type) {
                        return r->Resolve(address, type);
                    };
                }
                return load(source.bytes, source.address, resolve);
            });
        }
    }
}

}  // namespace Engine
