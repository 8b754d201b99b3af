#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/fwd.hpp"
#include "engine/task/Cancellation.hpp"

namespace Engine {

// A node of the scene graph: a name, a tag, an active flag, a transform (plain or
// rect), ordered children and components. A scene owns its root objects and every
// object owns its children and components, so destroying an object destroys its
// subtree. Objects built by the asset readers start "detached" (owned by a template
// or a loading scene, outside every scene): they never receive lifecycle calls until
// attached to a scene.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // A new object under `parent` (nullptr: a root of the active scene). A parent's
    // own transform kind does not matter; `kind` picks this object's transform.
    static SceneObject* Create(std::string name, Transform* parent = nullptr,
                               TransformKind kind = TransformKind::Plain);
    // A new detached root, for builders; attach it with Attach() to bring it to life.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name,
                                                       TransformKind kind = TransformKind::Plain);
    // Moves a detached tree under `parent` (or to the root of the active scene) and
    // runs Awake/OnEnable for what is active. Local placement is kept.
    static SceneObject* Attach(std::unique_ptr<SceneObject> detached, Transform* parent);
    // Moves a detached tree to the root of `scene`; see Attach.
    static SceneObject* AttachToScene(std::unique_ptr<SceneObject> detached, Scene scene);

    // The first active object anywhere in the loaded scenes with this name, or the
    // object at this path from a root ("UIRoot/Canvas_Popup"); nullptr if none.
    static SceneObject* FindByName(std::string_view nameOrPath);
    // The first active object of the loaded scenes (depth first, in scene order) that
    // carries this tag; nullptr if none.
    static SceneObject* FindWithTag(std::string_view tag);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // True for a tree built outside the scenes (template prototypes, loading scenes).
    bool IsDetached() const;
    bool IsBeingDestroyed() const;
    Scene scene() const;

    Transform* transform() const { return m_transform; }
    // The rect transform, or nullptr when this object has a plain transform.
    RectTransform* rectTransform() const;

    SceneObject* parent() const { return m_parent; }
    SceneObject* root() const;
    size_t childCount() const { return m_children.size(); }
    SceneObject* GetChild(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    // Reparents; with worldPositionStays the world position, rotation and scale are
    // kept, else the local values are. nullptr moves it to the root of its scene.
    // Refuses (with an error log) cycles and moves between detached and live trees.
    bool SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
    // The descendant at a relative path of child names ("Content/Title"); inactive
    // objects are found too. "" and "." are this object.
    SceneObject* Find(std::string_view path) const;
    // The path of names from `ancestor` (exclusive) to this object; "." for itself.
    std::string PathFrom(const SceneObject* ancestor) const;

    // Cancelled when the object is destroyed.
    CancellationToken DestroyToken() const;

    size_t componentCount() const { return m_components.size(); }
    Component* GetComponentAt(size_t index) const {
        return index < m_components.size() ? m_components[index].get() : nullptr;
    }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        return static_cast<T*>(AddComponentInternal(std::make_unique<T>(), &MakeComponent<T>));
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return m_transform;
        } else {
            for (const auto& c : m_components) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindComponentInTree(includeInactive, &Matches<T>));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectComponentsInTree(includeInactive, &Matches<T>, found);
        return CastAll<T>(found);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindComponentInParents(includeInactive, &Matches<T>));
    }

    // Builds a component by the factory of its dynamic type and attaches it (used by
    // Instantiate and the asset readers, which know types only at run time).
    Component* AddComponentByFactory(std::unique_ptr<Component> (*make)());

    using ComponentMatch = bool (*)(const Component*);

    // Whether the object has a component of type T (a class or an interface), answered
    // from a per-object cache that any change of its component list clears: hot paths
    // ask this of every object above a button or in a layout each frame.
    template <class T>
    bool HasComponentOfType() const {
        static const int kind = RegisterComponentKind(&Matches<T>);
        return HasComponentOfKind(kind, &Matches<T>);
    }

private:
    friend class Component;
    friend class Transform;
    friend class RectTransform;
    friend class ObjectDestroyer;

    SceneObject(std::string name, TransformKind kind);

    template <class T>
    static std::unique_ptr<Component> MakeComponent() {
        return std::make_unique<T>();
    }
    template <class T>
    static bool Matches(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    template <class T>
    static std::vector<T*> CastAll(const std::vector<Component*>& found) {
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) {
            out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }

    static int RegisterComponentKind(ComponentMatch match);
    bool HasComponentOfKind(int kind, ComponentMatch match) const;
    void ComponentsChanged() { m_kindsKnown = 0; }

    Component* AddComponentInternal(std::unique_ptr<Component> component, Component::Factory make);
    Component* FindComponentInTree(bool includeInactive, ComponentMatch match) const;
    void CollectComponentsInTree(bool includeInactive, ComponentMatch match,
                                 std::vector<Component*>& out) const;
    Component* FindComponentInParents(bool includeInactive, ComponentMatch match) const;

    // Recomputes activeInHierarchy below (and at) this object, then runs the
    // lifecycle calls that the change implies, parents before children.
    void PropagateActive();
    void UpdateActiveFlags();
    void RefreshComponentsInTree();
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AttachTo(std::unique_ptr<SceneObject> self, SceneObject* parent, int sceneHandle, int index);
    std::vector<std::unique_ptr<SceneObject>>* OwnerList() const;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_detached = true;  // meaningful on roots only
    bool m_pendingDestroy = false;
    bool m_destroying = false;
    int m_sceneHandle = 0;  // meaningful on roots only
    SceneObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable uint32_t m_kindsKnown = 0;    // bit k: kind k was looked up since the last change
    mutable uint32_t m_kindsPresent = 0;  // bit k: the object has a component of kind k
    std::vector<std::unique_ptr<SceneObject>> m_children;
    mutable std::unique_ptr<CancellationTokenSource> m_destroySource;
};

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_object->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_object->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
