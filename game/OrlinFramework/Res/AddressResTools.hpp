#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/Template.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "game/OrlinFramework/Res/ResUtility.hpp"

namespace OrlinFramework::Res {

// The game's loader of addressable assets by short path ("Common/Prefab/UIToastPopup",
// "Task/Textures/head2.png"). Every load completes on the main thread; a missing or
// broken asset completes with nullptr (the asset system logs which address failed)
// and never throws, so callers test the result before use.
class AddressResTools {
public:
    // A page or object template: path + ".prefab".
    static Engine::Task<std::shared_ptr<Engine::Template>> LoadPrefab(std::string path);
    // A picture: path + "." + ext.
    static Engine::Task<std::shared_ptr<Engine::Texture2D>> LoadTexuture(std::string path, std::string ext);
    // A sprite atlas: path + ".spriteatlas", as whatever atlas type the caller names
    // (no page of the game loads one).
    template <class Atlas>
    static Engine::Task<std::shared_ptr<Atlas>> LoadAtlas(std::string path) {
        return LoadAssetAsync<Atlas>(ResUtility::GetAddressAtlasPath(path), {});
    }
    // Any asset by its path with extension. The awaiting code gets the asset first, then
    // the callback (when given) is called with the same asset.
    template <class T>
    static Engine::Task<std::shared_ptr<T>> LoadAsset(std::string path,
                                                      std::function<void(std::shared_ptr<T>)> callback = {}) {
        return LoadAssetAsync<T>(ResUtility::GetAddressAssetPath(path), std::move(callback));
    }
    // An addressable scene (path + ".unity", read from its scene file), replacing the
    // loaded scenes; ends when it is active. A scene that cannot be read is logged by the
    // scene manager and the task ends all the same.
    static Engine::Task<> LoadScene(std::string path);
    // A live copy of the template at path + ".prefab" under `parent` (local placement);
    // empty when the template is missing or the parent went away meanwhile.
    static Engine::Task<Engine::Ref<Engine::SceneObject>> Instantiate(std::string path,
                                                                      Engine::Transform* parent);
    // Gives back one load reference of an asset loaded here.
    static void Release(const void* asset);
    template <class T>
    static void Release(const std::shared_ptr<T>& asset) {
        Release(static_cast<const void*>(asset.get()));
    }
    // Destroys an instance made by Instantiate and gives its template's reference back.
    static void ReleaseInstance(Engine::SceneObject* instance);

    // Every asset under a label (or the one asset at that address), each as it arrives
    // through `perAsset`; the task gets the whole list.
    template <class T>
    static Engine::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(
        std::string key, std::function<void(std::shared_ptr<T>)> perAsset = {}) {
        return Engine::AddressLoader::LoadAssetsAsync<T>(std::move(key), std::move(perAsset));
    }
    // The full addresses under a label; fails with the error of the lookup (a broken
    // label catalogue).
    static Engine::Task<std::vector<std::string>> LoadResourceLocationsAsync(std::string label);

private:
    template <class T>
    static Engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string key,
                                                           std::function<void(std::shared_ptr<T>)> callback) {
        // A named task: GCC 12 destroys some temporaries of an await expression twice.
        Engine::Task<std::shared_ptr<T>> load = Engine::AddressLoader::LoadAssetAsync<T>(std::move(key));
        std::shared_ptr<T> asset = co_await load;
        if (callback) {
            // The awaiting code resumes first; the callback runs once the frame's resumptions
            // have been handed out.
            DeliverLater([callback = std::move(callback), asset] { callback(asset); });
        }
        co_return asset;
    }
    static void DeliverLater(std::function<void()> delivery);
    static Engine::Task<Engine::Ref<Engine::SceneObject>> InstantiateAsync(std::string key,
                                                                           Engine::Transform* parent);
    static Engine::Task<> LoadSceneAsync(std::string key);
};

}  // namespace OrlinFramework::Res
