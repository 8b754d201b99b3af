/*
 * Removes objects and components from the scene and moves roots to the keep-alive scene. Destroy
 * marks its target and queues it with ComponentScheduler, whose flush comes back through
 * DestroyImmediate to DestroyNow; TearDown then runs the hooks and frees the target. Both TearDown
 * overloads share s_depth and s_deferred, so one teardown finishes before the next begins.
 */
#include "engine/scene/Destroy.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentScheduler.hpp"
#include "engine/scene/HookCall.hpp"
#include "engine/scene/ObjectDestroyer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/SceneRegistry.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {

// Above zero while a teardown runs; requests made in that time wait in s_deferred as Refs, which
// read empty if their target is freed first.
int ObjectDestroyer::s_depth = 0;
std::vector<Ref<Object>> ObjectDestroyer::s_deferred;

// Lists parents before their children: a root with children A and B, where A has a child A1, gives
// root, A, A1, B.
void ObjectDestroyer::Collect(SceneObject* object, std::vector<SceneObject*>& out) {
    out.push_back(object);
    for (auto& child : object->m_children) {
        Collect(child.get(), out);
    }
}

// Flags the components of the whole subtree, because the scheduler tests the flag on each
// component and does not look at its object.
void ObjectDestroyer::MarkPending(SceneObject* object) {
    object->m_pendingDestroy = true;
    std::vector<SceneObject*> all;
    Collect(object, all);
    for (SceneObject* o : all) {
        for (auto& c : o->m_components) {
            c->m_pendingDestroy = true;
        }
    }
}

void ObjectDestroyer::Disable(Component* c) {
    // Set before the hook runs, so a DestroyImmediate on this component from its own OnDisable
    // returns early.
    c->m_destroying = true;
    if (c->m_live) {
        c->m_live = false;
        // Clears the component's slot in the scheduler's live list, which holds a raw pointer that
        // would dangle after the free.
        ComponentScheduler::Instance().BecameDead(c);
        detail::CallHook("OnDisable", [c] { c->OnDisable(); });
    }
}

void ObjectDestroyer::CallOnDestroy(Component* c) {
    // Happens even for a component that never awoke, while OnDestroy is kept for those that did.
    c->CancelDestroyToken();
    if (c->m_awoken) {
        detail::CallHook("OnDestroy", [c] { c->OnDestroy(); });
    }
}

void ObjectDestroyer::RunDeferred() {
    while (s_depth == 0 && !s_deferred.empty()) {
        // The entry is taken out before its teardown, because hooks may append to this vector.
        // That teardown calls RunDeferred again on its way out, so the queue is drained in order
        // of request.
        Ref<Object> next = s_deferred.front();
        s_deferred.erase(s_deferred.begin());
        if (auto* o = dynamic_cast<SceneObject*>(next.Get())) {
            TearDown(o);
        } else if (auto* c = dynamic_cast<Component*>(next.Get())) {
            TearDown(c);
        }
    }
}

void ObjectDestroyer::TearDown(SceneObject* object) {
    if (s_depth > 0) {
        s_deferred.emplace_back(object);
        return;
    }
    ++s_depth;
    std::vector<SceneObject*> all;
    Collect(object, all);
    // The whole subtree is flagged before the first hook, so DestroyNow ignores requests from
    // hooks for anything inside it.
    for (SceneObject* o : all) {
        o->m_destroying = true;
    }
    // Nothing can be added to or removed from a tree that is being torn down, so the
    // pointers collected above stay valid until the subtree is freed below.
    for (SceneObject* o : all) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Disable(o->m_components[i].get());
        }
    }
    // A second pass, so every OnDisable in the subtree has run before the first OnDestroy, and
    // nothing is freed until all hooks are done.
    for (SceneObject* o : all) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            CallOnDestroy(o->m_components[i].get());
        }
        if (o->m_destroySource) {
            o->m_destroySource->Cancel();
        }
    }
    // Read before the object is freed. The parent is notified only after the child is gone, with
    // s_depth still raised so that destroys this triggers are deferred.
    SceneObject* parent = object->m_parent;
    std::unique_ptr<SceneObject> owned = object->DetachFromOwner();
    owned.reset();
    if (parent) {
        parent->NotifyChildrenChanged();
    }
    --s_depth;
    RunDeferred();
}

void ObjectDestroyer::TearDown(Component* c) {
    if (s_depth > 0) {
        s_deferred.emplace_back(c);
        return;
    }
    ++s_depth;
    Disable(c);
    CallOnDestroy(c);
    // Fetched first, because the erase below frees the component and leaves c usable for nothing
    // more.
    SceneObject* o = c->m_object;
    std::erase_if(o->m_components, [c](const auto& p) { return p.get() == c; });
    o->ComponentsChanged();
    --s_depth;
    RunDeferred();
}

bool ObjectDestroyer::RefuseDetached(SceneObject* object) {
    // Only the root of a detached tree is refused; objects below it can be destroyed.
    if (object->IsDetached() && !object->m_parent) {
        Log::Error("Destroy: '" + object->name() +
                   "' is the root of a template; release the template instead");
        return true;
    }
    return false;
}

bool ObjectDestroyer::TearingDown(const SceneObject* object) {
    for (const SceneObject* p = object; p; p = p->m_parent) {
        if (p->m_destroying) {
            return true;
        }
    }
    return false;
}

void ObjectDestroyer::Destroy(SceneObject* object) {
    // The refusal comes before MarkPending, or a template root that stays alive would keep
    // components flagged as pending.
    if (!object || object->IsBeingDestroyed() || RefuseDetached(object)) {
        return;
    }
    MarkPending(object);
    ComponentScheduler::Instance().QueueDestroy(object);
}

void ObjectDestroyer::Destroy(Component* component) {
    if (!component || component->IsBeingDestroyed()) {
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a transform cannot be removed from '" + component->name() +
                   "'; destroy the object");
        return;
    }
    component->m_pendingDestroy = true;
    ComponentScheduler::Instance().QueueDestroy(component);
}

void ObjectDestroyer::DestroyNow(SceneObject* object) {
    // Tests for a running teardown, not for the pending flag: queued objects arrive here already
    // marked pending, and testing that would drop every deferred destroy.
    if (!object || TearingDown(object) || RefuseDetached(object)) {
        return;
    }
    TearDown(object);
}

void ObjectDestroyer::DestroyNow(Component* component) {
    // The component's own flag is tested too, since tearing down a single component does not flag
    // its object.
    if (!component || component->m_destroying || TearingDown(component->m_object)) {
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("DestroyImmediate: a transform cannot be removed from '" + component->name() + "'");
        return;
    }
    TearDown(component);
}

void ObjectDestroyer::KeepAlive(SceneObject* object) {
    if (!object) {
        return;
    }
    SceneObject* root = object->root();
    if (root->IsDetached()) {
        Log::Error("DontDestroyOnLoad: '" + root->name() + "' is not in a scene");
        return;
    }
    SceneRegistry& registry = SceneRegistry::Instance();
    if (registry.IsDontDestroyOnLoad(root->m_sceneHandle)) {
        return;
    }
    const int keep = registry.DontDestroyOnLoad().handle;
    // Ownership is held here between the two scenes, so root stays valid while it belongs to
    // neither. The whole tree moves, even when the call named a child.
    std::unique_ptr<SceneObject> owned = root->DetachFromOwner();
    root->AttachTo(std::move(owned), nullptr, keep, -1);
}

void Destroy(SceneObject* object) {
    ObjectDestroyer::Destroy(object);
}
void Destroy(Component* component) {
    ObjectDestroyer::Destroy(component);
}
void DestroyImmediate(SceneObject* object) {
    ObjectDestroyer::DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    ObjectDestroyer::DestroyNow(component);
}
void DontDestroyOnLoad(SceneObject* object) {
    ObjectDestroyer::KeepAlive(object);
}

}  // namespace Engine
