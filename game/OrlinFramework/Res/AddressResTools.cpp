/*
 * Thin layer over Engine::AddressLoader that loads assets and scenes, makes instances and releases
 * both. The methods taking a path turn it into an address through ResUtility, then hand it to a
 * loading method that takes the finished key. DeliverLater stands apart: it sends a callback
 * through the task scheduler's queue, so that coroutines already waiting there resume before it.
 */
#include "game/OrlinFramework/Res/AddressResTools.hpp"

#include <coroutine>

#include "engine/scene/SceneManager.hpp"
#include "engine/task/TaskCompletionSource.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace OrlinFramework::Res {
namespace {

// Suspends and queues the coroutine behind what the scheduler already has queued in
// this pass: the awaiter of a task that just completed runs first.
struct QueueBehindResumptions {
    // False even when the queue is empty: true would skip await_suspend and run the work without
    // queueing.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) const { Engine::TaskScheduler::Enqueue(self); }
    void await_resume() const noexcept {}
};

// `work` is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once DeliverLater has returned.
Engine::Task<> RunBehindResumptions(std::function<void()> work) {
    co_await QueueBehindResumptions{};
    work();
}

}  // namespace

void AddressResTools::DeliverLater(std::function<void()> delivery) {
    RunBehindResumptions(std::move(delivery)).Forget();
}

Engine::Task<std::shared_ptr<Engine::Template>> AddressResTools::LoadPrefab(std::string path) {
    return LoadAssetAsync<Engine::Template>(ResUtility::GetAddressPrefabPath(path), {});
}

Engine::Task<std::shared_ptr<Engine::Texture2D>> AddressResTools::LoadTexuture(std::string path,
                                                                               std::string ext) {
    // The extension comes without its dot: "a/b" and "png" become "a/b.png" before the address is
    // built.
    return LoadAssetAsync<Engine::Texture2D>(ResUtility::GetAddressAssetPath(path + "." + ext), {});
}

Engine::Task<> AddressResTools::LoadScene(std::string path) {
    return LoadSceneAsync(ResUtility::GetAddressScenePath(path));
}

Engine::Task<Engine::Ref<Engine::SceneObject>> AddressResTools::Instantiate(std::string path,
                                                                            Engine::Transform* parent) {
    return InstantiateAsync(ResUtility::GetAddressPrefabPath(path), parent);
}

void AddressResTools::Release(const void* asset) {
    Engine::AddressLoader::Release(asset);
}

void AddressResTools::ReleaseInstance(Engine::SceneObject* instance) {
    Engine::AddressLoader::ReleaseInstance(instance);
}

Engine::Task<std::vector<std::string>> AddressResTools::LoadResourceLocationsAsync(std::string label) {
    return Engine::AddressLoader::LoadResourceLocationsAsync(std::move(label));
}

// The key goes to the loader unchanged, so a bare prefab path belongs in Instantiate instead.
Engine::Task<Engine::Ref<Engine::SceneObject>> AddressResTools::InstantiateAsync(std::string key,
                                                                                 Engine::Transform* parent) {
    return Engine::AddressLoader::InstantiateAsync(std::move(key), parent, false);
}

Engine::Task<> AddressResTools::LoadSceneAsync(std::string key) {
    std::shared_ptr<Engine::AsyncOperation> operation =
        Engine::AddressLoader::LoadSceneAsync(std::move(key), Engine::LoadSceneMode::Single, true, 100);
    // The scene manager logs a scene that cannot be read; the load ends either way.
    Engine::TaskCompletionSource<void> done;
    // The lambda owns a copy of `done`, and is mutable because captured copies are otherwise
    // const. It ignores the operation's outcome, so awaiting this task tells the caller that
    // loading ended, not that the scene is there.
    operation->OnCompleted([done](Engine::AsyncOperation&) mutable { done.TrySetResult(); });
    Engine::Task<> loaded = done.GetTask();
    co_await loaded;
}

}  // namespace OrlinFramework::Res
