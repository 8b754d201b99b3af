#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/fwd.hpp"
#include "engine/task/Cancellation.hpp"

namespace Engine {

// A piece of behaviour or data attached to a scene object. The scene graph calls the
// lifecycle hooks below on the main thread:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first Update (in the next Update phase after enabling)
//   Update     each frame in the Update phase, LateUpdate in the LateUpdate phase
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when destroyed, if Awake ran
// Components are created by SceneObject::AddComponent<T>() and owned by their object.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* sceneObject() const { return m_object; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    // True while the object is active in the hierarchy and (for behaviours) enabled.
    bool isActiveAndEnabled() const;
    // True between Destroy() and the end-of-frame teardown, and during the teardown.
    bool IsBeingDestroyed() const;

    // Cancelled when the component is destroyed: link coroutines, reactive
    // subscriptions (AddTo) and tweens to it so that they stop with the component.
    CancellationToken DestroyToken() const;

    // Builds a new component of this one's dynamic type (used to copy it).
    using Factory = std::unique_ptr<Component> (*)();
    Factory factory() const { return m_factory; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object, or one above it, was moved under another parent (or to the root).
    virtual void OnTransformParentChanged() {}
    // A child was added, removed or reordered under this object.
    virtual void OnTransformChildrenChanged() {}
    // The rect of this object's RectTransform changed size or shape.
    virtual void OnRectTransformDimensionsChange() {}

    // Behaviours answer their enabled flag; other components are always enabled.
    virtual bool EnabledSelf() const { return true; }
    // Components that never need Start/Update/LateUpdate (transforms) opt out of the
    // per-frame lists.
    void SetReceivesFrameCallbacks(bool receives) { m_receivesFrames = receives; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class ComponentScheduler;
    friend class ObjectDestroyer;
    friend class RectTransform;
    // Brings Awake/OnEnable/OnDisable in line with the object's and own state.
    void RefreshState();
    void CancelDestroyToken();

    SceneObject* m_object = nullptr;
    Factory m_factory = nullptr;
    mutable std::unique_ptr<CancellationTokenSource> m_destroySource;
    int m_liveIndex = -1;
    bool m_receivesFrames = true;
    bool m_awoken = false;
    bool m_live = false;  // OnEnable ran and OnDisable did not yet
    bool m_started = false;
    bool m_inStartQueue = false;
    bool m_pendingDestroy = false;
    bool m_destroying = false;
};

}  // namespace Engine

#include "engine/scene/SceneObject.hpp"  // the template members above are defined there
