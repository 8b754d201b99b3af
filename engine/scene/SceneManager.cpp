/*
 * Queues scene loads and unloads and carries them out from a frame hook, in a frame later than the
 * request. Process first reads the requested loads through the installed reader, then completes
 * operations from the front of the queue, so a load waiting for permission to activate blocks
 * those behind it. Activation registers the scene, attaches the objects that were read, raises the
 * events and finishes the operation. Queue, reader and events sit in one shared ManagerState, and
 * event handlers may call back into the manager.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>
#include <deque>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/ComponentScheduler.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/SceneRegistry.hpp"

namespace Engine {

namespace {

// Progress while the scene waits for allowSceneActivation.
constexpr float kHeldProgress = 0.9f;

// One queued request. Loads use nameOrPath, mode, read and content; unloads use target.
struct PendingOperation {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    std::shared_ptr<AsyncOperation> operation;
    int64_t requestFrame = 0;
    std::string nameOrPath;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene target;  // unloads
    bool read = false;
    SceneContent content;
};

struct ManagerState {
    SceneManager::SceneReader reader;
    std::deque<PendingOperation> pending;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
    bool hooked = false;
};

ManagerState& State() {
    static ManagerState* state = new ManagerState();  // see SceneRegistry
    return *state;
}

void DestroyRoots(SceneData& data) {
    // Roots are taken from the back so that an OnDestroy adding roots cannot loop us.
    while (!data.roots.empty()) {
        SceneObject* root = data.roots.back().get();
        // This call may free the root, so afterwards its address is only compared, not followed.
        DestroyImmediate(root);
        if (!data.roots.empty() && data.roots.back().get() == root) {
            data.roots.pop_back();  // refused (already tearing down): drop it anyway
        }
    }
}

// The order matters: `loaded` is cleared first so that code run by the destruction already sees
// isLoaded() as false, and the registry entry goes last. A handle that finds no scene does
// nothing.
void UnloadNow(int handle) {
    SceneRegistry& registry = SceneRegistry::Instance();
    SceneData* data = registry.Find(handle);
    if (!data) {
        return;
    }
    data->loaded = false;
    DestroyRoots(*data);
    const Scene scene(handle);
    // Taken before Remove, which may change the active handle.
    const Scene previousActive(registry.activeHandle());
    // Raised while the handle still reads its name (it is no longer loaded).
    State().sceneUnloaded.Emit(scene);
    registry.Remove(handle);
    // With handle 0 there is no new active scene to report; in a Single load, Activate reports the
    // change once the new scene is in place.
    if (previousActive == scene && registry.activeHandle() != 0) {
        State().activeSceneChanged.Emit(scene, Scene(registry.activeHandle()));
    }
}

void Activate(PendingOperation& op) {
    SceneRegistry& registry = SceneRegistry::Instance();
    if (op.mode == LoadSceneMode::Single) {
        // The handles are copied first because UnloadNow removes entries from the list being
        // walked.
        std::vector<int> handles;
        for (const auto& s : registry.scenes()) {
            if (!registry.IsDontDestroyOnLoad(s->handle)) {
                handles.push_back(s->handle);
            }
        }
        for (int h : handles) {
            UnloadNow(h);
        }
    }
    SceneData& data = registry.Add(op.content.name, op.content.path);
    const Scene scene(data.handle);
    const Scene previous(registry.activeHandle());
    // An additive load becomes active only when the active handle finds no scene. This comes
    // before the roots are attached, so that a parentless object created by an Awake lands in the
    // new scene after a Single load.
    if (op.mode == LoadSceneMode::Single || !registry.Find(registry.activeHandle())) {
        registry.SetActive(data.handle);
    }
    for (auto& root : op.content.roots) {
        SceneObject::AttachToScene(std::move(root), scene);
    }
    op.content.roots.clear();
    if (registry.activeHandle() != previous.handle()) {
        State().activeSceneChanged.Emit(previous, scene);
    }
    State().sceneLoaded.Emit(scene, op.mode);
    // Finishing comes last, so whoever waits on the operation finds the roots attached and the
    // sceneLoaded handlers already run.
    op.operation->Finish(scene, {});
}

void Process() {
    ManagerState& state = State();
    const int64_t frame = Time::frameCount();
    // Read whatever was requested in an earlier frame.
    for (auto& op : state.pending) {
        // A load requested in frame 10 is passed over while the frame is still 10. In frame 11 it
        // is read and, if nothing holds it back, activated in the same call.
        if (op.kind != PendingOperation::Kind::Load || op.read || op.requestFrame >= frame) {
            continue;
        }
        // Set before the reader runs, so a reader that throws is not tried again.
        op.read = true;
        try {
            if (!state.reader) {
                // Thrown so that having no reader takes the same failure path as a scene that
                // cannot be read.
                throw std::runtime_error("no scene reader is installed");
            }
            op.content = state.reader(op.nameOrPath);
            if (op.content.name.empty()) {
                op.content.name = op.nameOrPath;
            }
            op.operation->SetProgress(kHeldProgress);
        } catch (const std::exception& e) {
            const std::string message = "Scene '" + op.nameOrPath + "' could not be loaded: " + e.what();
            Log::Error(message);
            op.content = {};
            op.operation->SetProgress(1.0f);
            // The failed load stays queued, since erasing it would upset the loop over `pending`;
            // the loop below drops it through isDone().
            op.operation->Finish(Scene(), message);
        }
    }
    // Activate in request order; a held load holds back the ones behind it.
    while (!state.pending.empty()) {
        PendingOperation& op = state.pending.front();
        // Requests are queued in frame order, so when one is too recent, those behind it are as
        // well.
        if (op.requestFrame >= frame) {
            break;
        }
        if (op.operation->isDone()) {
            state.pending.pop_front();
            continue;
        }
        if (op.kind == PendingOperation::Kind::Unload) {
            // Taken out of the queue before it runs: hooks and handlers may change the deque while
            // `op` still refers into it.
            PendingOperation taken = std::move(op);
            state.pending.pop_front();
            // Read before UnloadNow, which clears the flag that decides between success and error.
            const bool loaded = taken.target.isLoaded();
            UnloadNow(taken.target.handle());
            taken.operation->Finish(taken.target, loaded ? std::string() : "the scene is not loaded");
            continue;
        }
        if (!op.operation->allowSceneActivation()) {
            break;
        }
        PendingOperation taken = std::move(op);
        state.pending.pop_front();
        Activate(taken);
    }
}

// The flag keeps a second request from adding Process again, which would run it twice a frame.
void EnsureHooked() {
    ManagerState& state = State();
    if (!state.hooked) {
        state.hooked = true;
        ComponentScheduler::Instance();  // the frame hooks of the scene graph exist from here on
        FrameLoop::Instance().AddHook(FramePhase::FrameUpdate, -900, [] { Process(); });
    }
}

}  // namespace

void SceneManager::SetSceneReader(SceneReader reader) {
    State().reader = std::move(reader);
}

Scene SceneManager::GetActiveScene() {
    return Scene(SceneRegistry::Instance().Active().handle);
}

// Refuses unloaded scenes and the keep-alive scene. Choosing the scene that is already active
// succeeds without raising an event.
bool SceneManager::SetActiveScene(Scene scene) {
    SceneRegistry& registry = SceneRegistry::Instance();
    SceneData* data = registry.Find(scene.handle());
    if (!data || !data->loaded || registry.IsDontDestroyOnLoad(scene.handle())) {
        return false;
    }
    const Scene previous(registry.activeHandle());
    registry.SetActive(scene.handle());
    if (previous != scene) {
        State().activeSceneChanged.Emit(previous, scene);
    }
    return true;
}

int SceneManager::sceneCount() {
    SceneRegistry& registry = SceneRegistry::Instance();
    int count = 0;
    for (const auto& s : registry.scenes()) {
        count += registry.IsDontDestroyOnLoad(s->handle) ? 0 : 1;
    }
    return count;
}

// Counts the way sceneCount does: with the keep-alive scene registered between two others, index 1
// is the scene after it. A negative or too large index gives the invalid Scene().
Scene SceneManager::GetSceneAt(int index) {
    SceneRegistry& registry = SceneRegistry::Instance();
    int i = 0;
    for (const auto& s : registry.scenes()) {
        if (registry.IsDontDestroyOnLoad(s->handle)) {
            continue;
        }
        if (i++ == index) {
            return Scene(s->handle);
        }
    }
    return Scene();
}

// When scenes share a name, the first in registry order is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : SceneRegistry::Instance().scenes()) {
        if (s->name == name) {
            return Scene(s->handle);
        }
    }
    return Scene();
}

// Bypasses the queue: the scene exists when this returns, and sceneLoaded is not raised.
Scene SceneManager::CreateScene(std::string name) {
    return Scene(SceneRegistry::Instance().Add(std::move(name), "").handle);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string nameOrPath, LoadSceneMode mode) {
    EnsureHooked();
    PendingOperation op;
    op.kind = PendingOperation::Kind::Load;
    op.operation = std::make_shared<AsyncOperation>();
    op.requestFrame = Time::frameCount();
    op.nameOrPath = std::move(nameOrPath);
    op.mode = mode;
    // Copied before `op` is moved into the queue; queue and caller then share the operation.
    auto handle = op.operation;
    State().pending.push_back(std::move(op));
    return handle;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    EnsureHooked();
    PendingOperation op;
    op.kind = PendingOperation::Kind::Unload;
    op.operation = std::make_shared<AsyncOperation>();
    op.requestFrame = Time::frameCount();
    op.target = scene;
    auto handle = op.operation;
    State().pending.push_back(std::move(op));
    return handle;
}

bool SceneManager::AbandonLoad(const std::shared_ptr<AsyncOperation>& operation) {
    auto& pending = State().pending;
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingOperation& op) {
        return op.kind == PendingOperation::Kind::Load && op.operation == operation;
    });
    // A load whose read failed is done but may still be queued, so finding it is not enough.
    if (it == pending.end() || operation->isDone()) {
        return false;
    }
    // The read objects were never attached: dropping the content destroys them unseen.
    PendingOperation taken = std::move(*it);
    pending.erase(it);
    // Finished only after the erase, so that a waiter reacting to it finds the queue already
    // without this load.
    taken.operation->Finish(Scene(), "abandoned");
    return true;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return State().sceneLoaded;
}

Event<Scene>& SceneManager::sceneUnloaded() {
    return State().sceneUnloaded;
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return State().activeSceneChanged;
}

// Takes the scenes down directly rather than through UnloadNow, so neither sceneUnloaded nor
// activeSceneChanged is raised here.
void SceneManager::ResetForTests() {
    EnsureHooked();
    // Whoever still waits on a dropped operation hears that it ended.
    std::deque<PendingOperation> dropped;
    // Swapped out first: an operation queued by a waiter goes into the fresh queue, not the one
    // being walked.
    dropped.swap(State().pending);
    for (auto& op : dropped) {
        op.operation->Finish(Scene(), "the scene manager was reset");
    }
    SceneRegistry& registry = SceneRegistry::Instance();
    while (!registry.scenes().empty()) {
        SceneData& data = *registry.scenes().back();
        data.loaded = false;
        DestroyRoots(data);
        registry.Remove(data.handle);
    }
    ComponentScheduler::Instance().FlushDestroys();
    // Called for its effect: this supplies the one empty active scene that the reset leaves
    // behind.
    registry.Active();
}

}  // namespace Engine
