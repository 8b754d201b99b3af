/*
 * Turns requests for addressed assets into queued work and keeps what was loaded in a
 * reference-counted table. An asset load only queues an item; a frame hook later runs Process,
 * which calls Acquire to reuse or read the entry and then ends the caller's task. What an asset
 * refers to is resolved through Acquire as well, so an entry holds references on its dependencies,
 * and ReleaseKey gives them back along the same path. All of this shares one State without a lock,
 * so calls belong on the thread that runs the frame loop.
 */
#include "engine/assets/AddressLoader.hpp"

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/assets/AssetFiles.hpp"
#include "engine/assets/AssetFormatError.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/LabelCatalogue.hpp"
#include "engine/assets/SceneFiles.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {

namespace {

// Type is part of the identity: one address loaded as two types makes two entries with separate
// counts.
struct Key {
    std::string address;
    std::type_index type;
    bool operator<(const Key& o) const { return std::tie(address, type) < std::tie(o.address, o.type); }
};

// A dependency is counted once per entry that was built with it, not once per user of that entry.
// If a template using one picture is acquired twice, the template stands at 2 and the picture at
// 1.
struct Entry {
    std::shared_ptr<void> asset;
    int references = 0;
    std::vector<Key> dependencies;  // entries this one holds a reference on
};

// A queued request, stamped with the frame it was made in. Either run or cancel ends the caller's
// task.
struct Work {
    int64_t frame;
    std::function<void()> run;
    std::function<void()> cancel;
};

struct State {
    std::map<Key, Entry> entries;
    // Reverse index from the asset's pointer, so that Release and AddressOf need no address or
    // type.
    std::unordered_map<const void*, Key> byAsset;
    // Instance id to the template's key; each record stands for one reference on that template.
    std::unordered_map<uint64_t, Key> instances;
    std::deque<Work> work;
    std::set<Key> loading;  // guards against a template that refers to itself
    double budgetSeconds = 0.008;
    bool hooked = false;
};

State& S() {
    static auto* state = new State();  // outlives everything that holds an asset
    return *state;
}

std::shared_ptr<void> Acquire(const std::string& fullAddress, std::type_index type);
void ReleaseKey(const Key& key);

// Loads the assets a file refers to as counted entries owned by that file's entry.
class DependencyResolver final : public AssetResolver {
public:
    std::shared_ptr<void> Resolve(const std::string& address, std::type_index type) override {
        const std::string full = AssetPaths::FullAddress(address);
        std::shared_ptr<void> asset = Acquire(full, type);
        // Only a successful Acquire took a reference, so only then is there one to give back
        // later.
        if (asset) {
            keys.push_back({full, type});
        }
        return asset;
    }
    std::vector<Key> keys;
};

// Returns the asset with one more reference, or nullptr with none taken. The file is read inside
// this call, and its dependencies come back here through the resolver before the entry exists.
std::shared_ptr<void> Acquire(const std::string& fullAddress, std::type_index type) {
    State& s = S();
    const Key key{fullAddress, type};
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        ++it->second.references;
        return it->second.asset;
    }
    // The entry is stored only after the read ends, so a cycle is caught through this set: if A
    // refers to B and B to A, the inner request for A gets nullptr instead of recursing without
    // end.
    if (s.loading.contains(key)) {
        Log::Error("Asset '" + fullAddress + "' refers to itself");
        return nullptr;
    }
    s.loading.insert(key);
    DependencyResolver resolver;
    std::shared_ptr<void> asset = LoadSharedAssetFile(fullAddress, type, resolver);
    s.loading.erase(key);
    if (!asset) {
        // The dependencies that did load were already counted; without an entry to own them they
        // must be released here.
        for (const Key& dep : resolver.keys) {
            ReleaseKey(dep);
        }
        return nullptr;
    }
    s.byAsset.insert_or_assign(asset.get(), key);
    s.entries.insert_or_assign(key, Entry{asset, 1, std::move(resolver.keys)});
    return asset;
}

// Gives back one reference and, at zero, removes the entry and releases its dependencies
// recursively. An unknown key is ignored. Callers still holding the shared_ptr keep the object
// alive, but a later load reads the file again.
void ReleaseKey(const Key& key) {
    State& s = S();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        return;
    }
    if (--it->second.references > 0) {
        return;
    }
    // Take the entry out first: freeing its asset may release more entries.
    Entry entry = std::move(it->second);
    s.entries.erase(it);
    s.byAsset.erase(entry.asset.get());
    for (const Key& dep : entry.dependencies) {
        ReleaseKey(dep);
    }
    entry.asset.reset();
}

// Runs queued items oldest first. An item stamped in frame 10 waits until frame 11, and items
// queued by a running item carry the current frame, so they end the loop instead of extending it.
void Process() {
    State& s = S();
    const int64_t frame = Time::frameCount();
    const auto start = std::chrono::steady_clock::now();
    bool first = true;
    while (!s.work.empty() && s.work.front().frame < frame) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The budget is checked between items, not within one. With 8 ms and items of 5 ms, the
        // second starts at 5 ms and the third is put off at 10 ms.
        if (!first && spent > s.budgetSeconds) {
            break;  // the rest waits for the next frame
        }
        first = false;
        // Taken off the queue before it runs, so the item may queue more work and is not repeated
        // if it throws.
        Work item = std::move(s.work.front());
        s.work.pop_front();
        try {
            item.run();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

void Queue(std::function<void()> run, std::function<void()> cancel) {
    State& s = S();
    if (!s.hooked) {
        s.hooked = true;
        // Before the task scheduler's pass (order 0), so awaiters resume this frame.
        FrameLoop::Instance().AddHook(FramePhase::FrameUpdate, -800, [] { Process(); });
    }
    s.work.push_back({Time::frameCount(), std::move(run), std::move(cancel)});
}

// Keeps an exception from a caller's function out of the loader: it is logged, and the remaining
// assets or cancellations still get their turn. An empty function is skipped.
template <class Fn, class... Args>
void CallSafely(const Fn& fn, Args&&... args) {
    if (!fn) {
        return;
    }
    try {
        fn(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

// hadParent is passed separately because after the wait an empty parent could mean either "none
// asked for" or "destroyed meanwhile". The load takes one reference on the template, so each later
// failure path has to release it.
Task<Ref<SceneObject>> InstantiateFlow(std::string address, Ref<Transform> parent, bool hadParent,
                                       bool worldSpace) {
    std::shared_ptr<Template> tmpl = co_await AddressLoader::LoadAssetAsync<Template>(address);
    if (!tmpl) {
        co_return Ref<SceneObject>();
    }
    if (hadParent && !parent) {
        Log::Warning("InstantiateAsync('" + address +
                     "'): the parent was destroyed while the template loaded");
        AddressLoader::Release(tmpl);
        co_return Ref<SceneObject>();
    }
    SceneObject* instance = tmpl->Instantiate(parent.Get(), worldSpace);
    if (!instance) {
        AddressLoader::Release(tmpl);
        co_return Ref<SceneObject>();
    }
    // The reference taken by the load now belongs to the instance and stays until ReleaseInstance
    // finds this record.
    if (auto entry = S().byAsset.find(tmpl.get()); entry != S().byAsset.end()) {
        S().instances.insert_or_assign(instance->InstanceId(), entry->second);
    }
    co_return Ref<SceneObject>(instance);
}

}  // namespace

Task<std::shared_ptr<void>> AddressLoader::LoadAssetAsync(
    std::string address, std::type_index type, std::function<void(const std::shared_ptr<void>&)> callback) {
    TaskCompletionSource<std::shared_ptr<void>> done;
    const std::string full = AssetPaths::FullAddress(address);
    // The address is resolved and captured by value now, since the work runs after this call has
    // returned. Both closures share done, so running or cancelling ends the returned task.
    Queue(
        [done, full, type, callback = std::move(callback)]() mutable {
            std::shared_ptr<void> asset = Acquire(full, type);
            done.TrySetResult(asset);
            CallSafely(callback, asset);
        },
        [done]() mutable { done.TrySetCanceled(); });
    return done.GetTask();
}

Task<std::vector<std::shared_ptr<void>>> AddressLoader::LoadAssetsAsync(
    std::string labelOrAddress, std::type_index type,
    std::function<void(const std::shared_ptr<void>&)> perAsset) {
    TaskCompletionSource<std::vector<std::shared_ptr<void>>> done;
    // The whole label is one work item, so the frame budget does not split it. Addresses from the
    // catalogue are used as listed, and one listed twice takes two references.
    Queue(
        [done, labelOrAddress, type, perAsset = std::move(perAsset)]() mutable {
            std::vector<std::string> addresses;
            try {
                auto labels = ReadLabelCatalogue();
                if (auto it = labels.find(labelOrAddress); it != labels.end()) {
                    addresses = it->second;
                } else {
                    addresses.push_back(AssetPaths::FullAddress(labelOrAddress));
                }
            } catch (const std::exception&) {
                // A catalogue failure goes to the awaiting caller through the task rather than to
                // the log in Process.
                done.TrySetException(std::current_exception());
                return;
            }
            std::vector<std::shared_ptr<void>> assets;
            for (const std::string& address : addresses) {
                if (std::shared_ptr<void> asset = Acquire(address, type)) {
                    assets.push_back(asset);
                    // Called during loading, so the callbacks run before the task completes.
                    CallSafely(perAsset, asset);
                }
            }
            done.TrySetResult(std::move(assets));
        },
        [done]() mutable { done.TrySetCanceled(); });
    return done.GetTask();
}

Task<std::vector<std::string>> AddressLoader::LoadResourceLocationsAsync(std::string label) {
    TaskCompletionSource<std::vector<std::string>> done;
    Queue(
        [done, label]() mutable {
            try {
                auto labels = ReadLabelCatalogue();
                auto it = labels.find(label);
                done.TrySetResult(it == labels.end() ? std::vector<std::string>() : it->second);
            } catch (const std::exception&) {
                done.TrySetException(std::current_exception());
            }
        },
        [done]() mutable { done.TrySetCanceled(); });
    return done.GetTask();
}

Task<Ref<SceneObject>> AddressLoader::InstantiateAsync(std::string address, Transform* parent,
                                                       bool worldSpace) {
    return InstantiateFlow(std::move(address), Ref<Transform>(parent), parent != nullptr, worldSpace);
}

std::shared_ptr<AsyncOperation> AddressLoader::LoadSceneAsync(std::string addressOrName, LoadSceneMode mode,
                                                              bool activateOnLoad, int priority) {
    // Scenes go to SceneManager instead of the work queue, so this call takes no reference and
    // adds nothing to PendingCount.
    SceneFiles::Install();
    auto operation = SceneManager::LoadSceneAsync(std::move(addressOrName), mode);
    operation->SetAllowSceneActivation(activateOnLoad);
    operation->SetPriority(priority);
    return operation;
}

bool AddressLoader::Release(const void* asset) {
    State& s = S();
    // Null takes the same path as an unknown pointer. The record disappears when the count reaches
    // zero, so one Release too many ends in the warning and not in a negative count.
    auto it = asset ? s.byAsset.find(asset) : s.byAsset.end();
    if (it == s.byAsset.end()) {
        Log::Warning("AddressLoader::Release: the asset was not loaded here or has no reference left");
        return false;
    }
    const Key key = it->second;
    ReleaseKey(key);
    return true;
}

bool AddressLoader::ReleaseInstance(SceneObject* instance) {
    State& s = S();
    auto it = instance ? s.instances.find(instance->InstanceId()) : s.instances.end();
    if (it == s.instances.end()) {
        Log::Warning("AddressLoader::ReleaseInstance: not an instance made by InstantiateAsync");
        return false;
    }
    // Copied because erasing the record destroys the key it holds. With the record gone, a second
    // call for the same instance returns false.
    const Key key = it->second;
    s.instances.erase(it);
    Destroy(instance);
    ReleaseKey(key);
    return true;
}

std::string AddressLoader::AddressOf(const void* asset) {
    State& s = S();
    auto it = s.byAsset.find(asset);
    return it == s.byAsset.end() ? std::string() : it->second.address;
}

int AddressLoader::ReferenceCount(std::string_view address) {
    const std::string full = AssetPaths::FullAddress(address);
    int count = 0;
    // Two references as one type and one as another add up to 3.
    for (const auto& [key, entry] : S().entries) {
        if (key.address == full) {
            count += entry.references;
        }
    }
    return count;
}

size_t AddressLoader::PendingCount() {
    return S().work.size();
}

void AddressLoader::SetFrameBudget(double seconds) {
    S().budgetSeconds = seconds;
}

void AddressLoader::ResetForTests() {
    State& s = S();
    std::deque<Work> pending;
    // Swapped out first: a cancelled task may resume code that queues new work, which must not
    // change the deque being walked.
    pending.swap(s.work);
    for (auto& item : pending) {
        CallSafely(item.cancel);
    }
    s.instances.clear();
    s.byAsset.clear();
    std::map<Key, Entry> entries;
    // The map is emptied before the assets are destroyed, so a destructor that comes back here
    // finds no half-removed entries.
    entries.swap(s.entries);
    entries.clear();
}

}  // namespace Engine
