#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/AsyncOperation.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/fwd.hpp"
#include "engine/task/Task.hpp"

namespace Engine {

// The addressable loader: assets by address, read in a later frame (never inside the
// call) and handed over on the main thread in the frame-update phase, as an awaitable
// task and an optional callback (called right after the task completes).
//
// Every successful load takes one reference on the (address, type) entry; Release
// gives one back, and at zero the entry (and what only it kept alive: a template's
// tree, the assets the template refers to) is freed. Loads of an address that is in
// memory share the entry. A missing address completes with nullptr and logs a
// warning naming it; an address that would leave the asset root is refused the same
// way with an error. Addresses are full ("Assets/AddressablesAssets/a/b.prefab") or
// short ("a/b.prefab", taken under Assets/AddressablesAssets).
class AddressLoader {
public:
    template <class T>
    static Task<std::shared_ptr<T>> LoadAssetAsync(std::string address,
                                                   std::function<void(std::shared_ptr<T>)> callback = {}) {
        std::function<void(const std::shared_ptr<void>&)> untypedCallback;
        if (callback) {
            untypedCallback = [callback = std::move(callback)](const std::shared_ptr<void>& asset) {
                callback(std::static_pointer_cast<T>(asset));
            };
        }
        return Typed<T>(LoadAssetAsync(std::move(address), typeid(T), std::move(untypedCallback)));
    }
    static Task<std::shared_ptr<void>> LoadAssetAsync(
        std::string address, std::type_index type,
        std::function<void(const std::shared_ptr<void>&)> callback = {});

    // Every asset under a label of labels.json (or, when no label has that name, the
    // one asset at that address), each as T; `perAsset` is called for each one as it
    // is loaded. Missing ones are left out. Each loaded asset holds one reference.
    template <class T>
    static Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(
        std::string labelOrAddress, std::function<void(std::shared_ptr<T>)> perAsset = {}) {
        std::function<void(const std::shared_ptr<void>&)> untyped;
        if (perAsset) {
            untyped = [perAsset = std::move(perAsset)](const std::shared_ptr<void>& asset) {
                perAsset(std::static_pointer_cast<T>(asset));
            };
        }
        return TypedList<T>(LoadAssetsAsync(std::move(labelOrAddress), typeid(T), std::move(untyped)));
    }
    static Task<std::vector<std::shared_ptr<void>>> LoadAssetsAsync(
        std::string labelOrAddress, std::type_index type,
        std::function<void(const std::shared_ptr<void>&)> perAsset);

    // The full addresses listed under a label in labels.json (empty for an unknown
    // label). Fails when labels.json exists but cannot be read.
    static Task<std::vector<std::string>> LoadResourceLocationsAsync(std::string label);

    // Loads the template at `address` and makes a live copy under `parent` (local
    // placement unless `worldSpace`). Empty when the template is missing or the parent
    // was destroyed meanwhile. ReleaseInstance destroys it and gives the template's
    // reference back.
    static Task<Ref<SceneObject>> InstantiateAsync(std::string address, Transform* parent = nullptr,
                                                   bool worldSpace = false);

    // Loads a scene file by address or by scene name (see SceneFiles).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string addressOrName,
                                                          LoadSceneMode mode = LoadSceneMode::Single,
                                                          bool activateOnLoad = true, int priority = 100);

    // Gives back one reference of the entry holding `asset`. False (and a warning)
    // when the asset did not come from here or has no reference left.
    static bool Release(const void* asset);
    template <class T>
    static bool Release(const std::shared_ptr<T>& asset) {
        return Release(static_cast<const void*>(asset.get()));
    }
    static bool ReleaseInstance(SceneObject* instance);

    // The full address an asset was loaded from; "" when it did not come from here.
    static std::string AddressOf(const void* asset);
    // References held on an address (all types together).
    static int ReferenceCount(std::string_view address);
    // Loads still waiting for their frame.
    static size_t PendingCount();
    // Time per frame the loader may spend reading; it always handles at least one
    // request per frame. Default 8 ms.
    static void SetFrameBudget(double seconds);

    // Drops every entry and instance record and cancels what is pending.
    static void ResetForTests();

private:
    template <class T>
    static Task<std::shared_ptr<T>> Typed(Task<std::shared_ptr<void>> untyped) {
        co_return std::static_pointer_cast<T>(co_await std::move(untyped));
    }
    template <class T>
    static Task<std::vector<std::shared_ptr<T>>> TypedList(Task<std::vector<std::shared_ptr<void>>> untyped) {
        std::vector<std::shared_ptr<void>> assets = co_await std::move(untyped);
        std::vector<std::shared_ptr<T>> out;
        out.reserve(assets.size());
        for (auto& a : assets) {
            out.push_back(std::static_pointer_cast<T>(std::move(a)));
        }
        co_return out;
    }
};

}  // namespace Engine
