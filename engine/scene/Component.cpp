/*
 * Drives a component's lifecycle hooks from the state of its object and its own enabled flag.
 * RefreshState compares the wanted state with m_live and, on a change, tells the scheduler first
 * and then calls the hook. The destroy token is created only when asked for. Most queries need
 * m_object to be set.
 */
#include "engine/scene/Component.hpp"

#include "engine/scene/ComponentScheduler.hpp"
#include "engine/scene/HookCall.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {

Component::Component() = default;

Component::~Component() {
    // Still registered with the scheduler, which would otherwise keep a dangling pointer.
    if (m_liveIndex >= 0) {
        ComponentScheduler::Instance().BecameDead(this);
    }
    // A component freed without a teardown (a template's prototype) still ends the
    // waits linked to it rather than leaving them hanging.
    if (m_destroySource && !m_destroySource->IsCancellationRequested()) {
        m_destroySource->Cancel();
    }
}

Transform* Component::transform() const {
    return m_object->transform();
}

const std::string& Component::name() const {
    return m_object->name();
}

bool Component::CompareTag(const std::string& tag) const {
    return m_object->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return m_object->activeInHierarchy() && EnabledSelf();
}

bool Component::IsBeingDestroyed() const {
    return m_pendingDestroy || m_destroying || m_object->IsBeingDestroyed();
}

CancellationToken Component::DestroyToken() const {
    if (!m_destroySource) {
        m_destroySource = std::make_unique<CancellationTokenSource>();
        if (m_destroying) {
            m_destroySource->Cancel();  // asked for during OnDestroy
        }
    }
    return m_destroySource->Token();
}

void Component::CancelDestroyToken() {
    if (m_destroySource && !m_destroySource->IsCancellationRequested()) {
        m_destroySource->Cancel();
    }
}

void Component::RefreshState() {
    if (m_destroying) {
        return;  // the teardown runs OnDisable/OnDestroy itself
    }
    const SceneObject* object = m_object;
    if (object->activeInHierarchy() && !m_awoken) {
        // Set before the hook runs, so a nested RefreshState from inside Awake does not call it
        // again. The enabled flag plays no part here.
        m_awoken = true;
        Ref<Component> self(this);
        detail::CallHook("Awake", [this] { Awake(); });
        // Awake may have destroyed this component; no member may be touched then.
        if (!self) {
            return;
        }
    }
    // Read afresh, because Awake can deactivate the object, disable the component or start its
    // teardown.
    const bool live = object->activeInHierarchy() && EnabledSelf() && !m_destroying;
    if (live == m_live) {
        return;
    }
    // Updated before the hook, so a nested call that toggles the state compares against the new
    // value.
    m_live = live;
    if (live) {
        ComponentScheduler::Instance().BecameLive(this);
        detail::CallHook("OnEnable", [this] { OnEnable(); });
    } else {
        ComponentScheduler::Instance().BecameDead(this);
        detail::CallHook("OnDisable", [this] { OnDisable(); });
    }
}

}  // namespace Engine
