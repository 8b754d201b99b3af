/*
 * Builds and changes the object tree. An object owns its children and components, while a root is
 * owned by its scene's list in SceneRegistry or, when detached, by whoever holds its pointer.
 * Attaching, moving and switching objects on or off end in PropagateActive, which first updates
 * the flags of the subtree and then lets the components react. Those reactions can destroy or move
 * objects, so the hook walks use snapshots of weak handles and check them before going on. Objects
 * already being torn down accept no new children or components.
 */
#include "engine/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/HookCall.hpp"
#include "engine/scene/ObjectDestroyer.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneRegistry.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {

namespace {
// Holds weak handles so that a hook can destroy a component, which empties its entry, or add one
// without upsetting the caller's loop over the list.
std::vector<Ref<Component>> Snapshot(const std::vector<std::unique_ptr<Component>>& components) {
    std::vector<Ref<Component>> out;
    out.reserve(components.size());
    for (const auto& c : components) {
        out.emplace_back(c.get());
    }
    return out;
}

// Divides, but gives back `a` when `b` is practically zero: 3 over 0 gives 3. SetParent relies on
// this to keep infinities out of the local scale under a parent flattened to zero.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : a;
}
}  // namespace

// The transform goes in first and so sits in m_components[0], the slot AddComponentInternal
// replaces when it upgrades a plain transform. Its owner and factory are set by hand because it
// does not pass through that method.
SceneObject::SceneObject(std::string name, TransformKind kind) : m_name(std::move(name)) {
    std::unique_ptr<Transform> t;
    Component::Factory factory = nullptr;
    if (kind == TransformKind::Rect) {
        t = std::make_unique<RectTransform>();
        factory = &MakeComponent<RectTransform>;
    } else {
        t = std::make_unique<Transform>();
        factory = &MakeComponent<Transform>;
    }
    t->m_object = this;
    t->m_factory = factory;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, so that each component's destructor still sees its object.
    m_children.clear();
    m_components.clear();
    // Covers an object deleted before its token was cancelled, such as a detached one dropped by
    // its holder.
    if (m_destroySource && !m_destroySource->IsCancellationRequested()) {
        m_destroySource->Cancel();
    }
}

// The registry does not know the object yet: until Attach or AttachToScene takes it, the returned
// pointer is its only owner.
std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name, TransformKind kind) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), kind));
}

SceneObject* SceneObject::Create(std::string name, Transform* parent, TransformKind kind) {
    return Attach(CreateDetached(std::move(name), kind), parent);
}

// Takes ownership in every case: a refused object is destroyed along with the parameter. The
// result is also null when a hook run during activation destroyed the new object, so callers must
// check it.
SceneObject* SceneObject::Attach(std::unique_ptr<SceneObject> detached, Transform* parent) {
    if (!detached) {
        return nullptr;
    }
    SceneObject* p = parent ? parent->sceneObject() : nullptr;
    if (p && ObjectDestroyer::TearingDown(p)) {
        Log::Error("Cannot add '" + detached->name() + "' under '" + p->name() +
                   "', which is being destroyed");
        return nullptr;
    }
    SceneObject* raw = detached.get();
    if (p) {
        raw->AttachTo(std::move(detached), p, 0, -1);
    } else {
        raw->AttachTo(std::move(detached), nullptr, SceneRegistry::Instance().Active().handle, -1);
    }
    // A parent that is only waiting to be destroyed still accepts children, but the newcomer is
    // marked to go with it.
    if (p && p->IsBeingDestroyed()) {
        ObjectDestroyer::MarkPending(raw);
    }
    Ref<SceneObject> self(raw);
    // The transform learns of its new place before PropagateActive wakes components, so their
    // hooks read the right world placement.
    raw->m_transform->MarkWorldDirty();
    raw->m_transform->OnParentChanged();
    raw->PropagateActive();
    if (p && self) {
        p->NotifyChildrenChanged();
    }
    return self.Get();
}

// Unlike Attach without a parent, which uses the active scene, this puts the root into the given
// scene. Ownership and the possible null result are as in Attach.
SceneObject* SceneObject::AttachToScene(std::unique_ptr<SceneObject> detached, Scene scene) {
    if (!detached) {
        return nullptr;
    }
    SceneData* data = SceneRegistry::Instance().Find(scene.handle());
    if (!data) {
        Log::Error("Cannot add '" + detached->name() + "' to a scene that is not loaded");
        return nullptr;
    }
    SceneObject* raw = detached.get();
    raw->AttachTo(std::move(detached), nullptr, data->handle, -1);
    Ref<SceneObject> self(raw);
    raw->m_transform->MarkWorldDirty();
    raw->m_transform->OnParentChanged();
    raw->PropagateActive();
    return self.Get();
}

// Only links the object into its new list. The caller must then refresh the transform and call
// PropagateActive, since the active flags still describe the old place. Without a parent,
// `sceneHandle` must name a registered scene. A negative index, or one past the end, appends.
void SceneObject::AttachTo(std::unique_ptr<SceneObject> self, SceneObject* parent, int sceneHandle,
                           int index) {
    m_parent = parent;
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (parent) {
        list = &parent->m_children;
        // A child keeps no scene handle of its own; scene() reads it from the root.
        m_sceneHandle = 0;
        m_detached = false;  // what counts is the root's flag
    } else {
        SceneData* data = SceneRegistry::Instance().Find(sceneHandle);
        list = &data->roots;
        m_sceneHandle = sceneHandle;
        m_detached = false;
    }
    if (index < 0 || static_cast<size_t>(index) >= list->size()) {
        list->push_back(std::move(self));
    } else {
        list->insert(list->begin() + index, std::move(self));
    }
}

// The list whose unique_ptr keeps this object alive. Null for a detached root, and for a root
// whose scene has left the registry.
std::vector<std::unique_ptr<SceneObject>>* SceneObject::OwnerList() const {
    if (m_parent) {
        return &m_parent->m_children;
    }
    if (m_detached) {
        return nullptr;
    }
    SceneData* data = SceneRegistry::Instance().Find(m_sceneHandle);
    return data ? &data->roots : nullptr;
}

// The returned pointer is now the sole owner, so dropping it destroys this object. The scene
// handle and detached flag keep their old values until AttachTo sets them.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    std::vector<std::unique_ptr<SceneObject>>* list = OwnerList();
    if (!list) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    return self;
}

// A plain name is searched for at any depth. With a slash, the first segment must name a root and
// Find resolves the rest: "Canvas/Panel/Button" asks each root named "Canvas" for "Panel/Button"
// until one yields an active object.
SceneObject* SceneObject::FindByName(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& scene : SceneRegistry::Instance().scenes()) {
        for (const auto& root : scene->roots) {
            if (slash != std::string_view::npos) {
                if (root->m_name == first) {
                    SceneObject* found = root->Find(nameOrPath.substr(slash + 1));
                    if (found && found->activeInHierarchy()) {
                        return found;
                    }
                }
                continue;
            }
            // Depth-first through active objects only.
            std::vector<SceneObject*> stack{root.get()};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                // Skipping an inactive object skips its whole subtree, where nothing can be active
                // either.
                if (!o->activeInHierarchy()) {
                    continue;
                }
                if (o->m_name == nameOrPath) {
                    return o;
                }
                // Pushed in reverse so that the first child is popped first and siblings are
                // visited in their order.
                for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) {
                    stack.push_back(it->get());
                }
            }
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    for (const auto& scene : SceneRegistry::Instance().scenes()) {
        // Passes over a scene that is being unloaded but is still registered while its objects are
        // destroyed.
        if (!scene->loaded) {
            continue;
        }
        for (const auto& root : scene->roots) {
            std::vector<SceneObject*> stack{root.get()};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                if (!o->activeInHierarchy()) {
                    continue;
                }
                if (o->m_tag == tag) {
                    return o;
                }
                for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) {
                    stack.push_back(it->get());
                }
            }
        }
    }
    return nullptr;
}

// Under an inactive parent this only stores the setting: the hierarchy flag stays false, and
// components react once the parent becomes active.
void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    PropagateActive();
}

void SceneObject::UpdateActiveFlags() {
    // A root in a scene counts as having an active parent and a detached root does not, which
    // keeps a whole detached tree inactive whatever its own flags say.
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : !m_detached;
    const bool now = m_activeSelf && parentActive;
    if (now == m_activeInHierarchy) {
        return;  // the subtree below is already consistent
    }
    m_activeInHierarchy = now;
    for (auto& child : m_children) {
        child->UpdateActiveFlags();
    }
}

// The flags of the whole subtree are settled before the first hook runs, so a hook asking another
// object in it for activeInHierarchy() gets the new answer.
void SceneObject::PropagateActive() {
    const bool before = m_activeInHierarchy;
    UpdateActiveFlags();
    if (before != m_activeInHierarchy) {
        RefreshComponentsInTree();
    }
}

void SceneObject::RefreshComponentsInTree() {
    // Hooks may change the tree under us: walk snapshots of weak handles and skip
    // what moved away or died.
    Ref<SceneObject> self(this);
    std::vector<Ref<Component>> components = Snapshot(m_components);
    for (auto& ref : components) {
        if (Component* c = ref.Get(); c && c->m_object == this) {
            c->RefreshState();
        }
        // A hook may have destroyed this object, and reading m_children after that would touch
        // freed memory.
        if (!self) {
            return;
        }
    }
    // Taken only after the components have run, so children they added are visited too.
    std::vector<Ref<SceneObject>> children;
    children.reserve(m_children.size());
    for (auto& child : m_children) {
        children.emplace_back(child.get());
    }
    for (auto& ref : children) {
        if (SceneObject* child = ref.Get(); child && child->m_parent == this) {
            child->RefreshComponentsInTree();
        }
        if (!self) {
            return;
        }
    }
}

bool SceneObject::IsDetached() const {
    return root()->m_detached;
}

// Ancestors count as well, because destroying one takes its whole subtree with it.
bool SceneObject::IsBeingDestroyed() const {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        if (o->m_pendingDestroy || o->m_destroying) {
            return true;
        }
    }
    return false;
}

Scene SceneObject::scene() const {
    const SceneObject* r = root();
    return r->m_detached ? Scene() : Scene(r->m_sceneHandle);
}

// Null when the object has a plain transform, which is how AddComponentInternal tells that an
// upgrade is possible.
RectTransform* SceneObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(m_transform);
}

SceneObject* SceneObject::root() const {
    const SceneObject* o = this;
    while (o->m_parent) {
        o = o->m_parent;
    }
    return const_cast<SceneObject*>(o);
}

// An object counts as a child of itself, so SetParent refuses to put one under itself with the
// same test that catches its descendants.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Moves the object under `parent`, or to the root level of its scene when `parent` is null. The
// refusals come before any change, so false leaves the tree as it was. True means the move was
// made or not needed, not that the object survived the hooks.
bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_parent && (parent || !m_detached)) {
        return true;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + parent->name() + "' is inside '" + m_name +
                   "'; a tree cannot hold itself");
        return false;
    }
    if (ObjectDestroyer::TearingDown(this) || (parent && ObjectDestroyer::TearingDown(parent))) {
        Log::Error("SetParent: '" + m_name + "' or its new parent is being destroyed");
        return false;
    }
    // A null parent counts as the scene side, so a child of a detached tree cannot be pulled out
    // to the root level either.
    if (IsDetached() != (parent && parent->IsDetached())) {
        Log::Error("SetParent: '" + m_name + "' cannot move between a template and a scene; use Instantiate");
        return false;
    }
    // World placement depends on the old ancestors, so it is read before the object is unlinked.
    const Vector3 worldPosition = worldPositionStays ? m_transform->position() : Vector3{};
    const float worldRotation = worldPositionStays ? m_transform->rotationZ() : 0.0f;
    const Vector3 worldScale = worldPositionStays ? m_transform->lossyScale() : Vector3{};
    // Also read now: scene() climbs to the root, which the object can no longer reach once
    // detached.
    const int sceneHandle = scene().handle();
    SceneObject* oldParent = m_parent;

    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) {
        Log::Error("SetParent: '" + m_name + "' has no owner to move from");
        return false;
    }
    AttachTo(std::move(self), parent, sceneHandle, -1);
    if (parent && parent->IsBeingDestroyed() && !IsBeingDestroyed()) {
        ObjectDestroyer::MarkPending(this);
    }

    m_transform->MarkWorldDirty();
    m_transform->OnParentChanged();
    if (worldPositionStays) {
        Transform* pt = parent ? parent->transform() : nullptr;
        const float parentRotation = pt ? pt->rotationZ() : 0.0f;
        const Vector3 parentScale = pt ? pt->lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        Vector3 euler = m_transform->localEulerAngles();
        // A world angle of 90 under a parent turned by 30 becomes a local 60. Only z is
        // recomputed; x and y keep their local values.
        euler.z = worldRotation - parentRotation;
        m_transform->SetLocalEulerAngles(euler);
        // A world scale of 6 under a parent scale of 2 becomes a local 3, axis by axis.
        m_transform->SetLocalScale({SafeDivide(worldScale.x, parentScale.x),
                                    SafeDivide(worldScale.y, parentScale.y),
                                    SafeDivide(worldScale.z, parentScale.z)});
        m_transform->SetLocalPosition(pt ? pt->InverseTransformPoint(worldPosition) : worldPosition);
    }

    // Hooks run from here on and may destroy this object, hence the check before each later step
    // that uses it.
    Ref<SceneObject> alive(this);
    if (oldParent) {
        oldParent->NotifyChildrenChanged();
    }
    if (parent && alive) {
        parent->NotifyChildrenChanged();
    }
    if (alive) {
        NotifyParentChanged();
    }
    // Comes last, so components woken by the move start in the finished tree and are not sent a
    // parent change that happened before they awoke.
    if (alive) {
        PropagateActive();
    }
    return true;
}

void SceneObject::NotifyParentChanged() {
    // The whole moved subtree hears it: what a descendant found above it may differ now.
    Ref<SceneObject> self(this);
    std::vector<Ref<Component>> components = Snapshot(m_components);
    for (auto& ref : components) {
        // Components that have not awoken are passed over; they read the tree as it stands when
        // they wake.
        if (Component* c = ref.Get(); c && c->m_awoken) {
            detail::CallHook("OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
        }
    }
    std::vector<Ref<SceneObject>> children;
    children.reserve(m_children.size());
    for (auto& child : m_children) {
        children.emplace_back(child.get());
    }
    for (auto& ref : children) {
        if (!self) {
            return;
        }
        if (SceneObject* child = ref.Get(); child && child->m_parent == this) {
            child->NotifyParentChanged();
        }
    }
}

// Heard only by this object's own components, not by those of its ancestors or children.
void SceneObject::NotifyChildrenChanged() {
    std::vector<Ref<Component>> components = Snapshot(m_components);
    for (auto& ref : components) {
        if (Component* c = ref.Get(); c && c->m_awoken) {
            detail::CallHook("OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
        }
    }
}

// Also gives 0 when there is no owner list, so a detached root reads as a first sibling.
int SceneObject::GetSiblingIndex() const {
    const auto* list = OwnerList();
    if (!list) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = OwnerList();
    if (!list || list->empty()) {
        return;
    }
    const int from = GetSiblingIndex();
    // Indexes out of range are pinned to the ends: -5 moves to the front, and one past the end
    // moves to the back.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) {
        return;
    }
    auto begin = list->begin();
    if (from < to) {
        // Rotating just the span between the two places shifts the others by one and keeps their
        // order. Moving index 1 to 3 turns A B C D into A C D B; moving 3 to 1 gives A D B C.
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    // Reordered roots have no parent, so no component is told.
    if (m_parent) {
        m_parent->NotifyChildrenChanged();
    }
}

void SceneObject::SetAsLastSibling() {
    const auto* list = OwnerList();
    if (list) {
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
    }
}

// Walks down one segment at a time through direct children, inactive ones included. The first
// child with a matching name is taken without backtracking: if two are named "Row" and only the
// second holds "Icon", "Row/Icon" gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    if (path.empty() || path == ".") {
        return const_cast<SceneObject*>(current);
    }
    size_t start = 0;
    // The <= gives a trailing slash its own empty segment, which fails: for "a/" the second round
    // starts at 2, the size of the path. For "a" the start is then 2 against a size of 1, and the
    // walk ends with the object found.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) {
            return nullptr;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        start = end + 1;
    }
    return const_cast<SceneObject*>(current);
}

// Builds a path that `ancestor` can resolve with Find, "." included; the ancestor's own name is
// left out. If `ancestor` is null or not above this object, the path begins with the root's name.
std::string SceneObject::PathFrom(const SceneObject* ancestor) const {
    if (this == ancestor) {
        return ".";
    }
    std::vector<const std::string*> names;
    for (const SceneObject* o = this; o && o != ancestor; o = o->m_parent) {
        names.push_back(&o->m_name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

// The source is created on first request, so objects nobody waits on carry none. A token first
// requested during destruction comes already cancelled, so its holder does not start work for a
// dying object.
CancellationToken SceneObject::DestroyToken() const {
    if (!m_destroySource) {
        m_destroySource = std::make_unique<CancellationTokenSource>();
        if (m_destroying) {
            m_destroySource->Cancel();
        }
    }
    return m_destroySource->Token();
}

Component* SceneObject::AddComponentByFactory(std::unique_ptr<Component> (*make)()) {
    if (!make) {
        return nullptr;
    }
    return AddComponentInternal(make(), make);
}

// Owns the component from here on, so a refused one is destroyed on return. Null also comes back
// when the component's own hooks destroyed it during RefreshState.
Component* SceneObject::AddComponentInternal(std::unique_ptr<Component> component, Component::Factory make) {
    if (ObjectDestroyer::TearingDown(this)) {
        Log::Error("AddComponent: '" + m_name + "' is being destroyed");
        return nullptr;
    }
    if (auto* t = dynamic_cast<Transform*>(component.get())) {
        auto* rect = dynamic_cast<RectTransform*>(t);
        if (!rect || rectTransform()) {
            return m_transform;  // an object has exactly one transform
        }
        // Upgrading a plain transform to a rect transform keeps the local placement.
        rect->m_object = this;
        rect->m_factory = make;
        rect->CopyFrom(*m_transform);
        component.release();
        // Slot 0 has held the transform since construction. The reset destroys the old one, so its
        // values must be copied before this, and raw pointers to it kept elsewhere are no longer
        // usable.
        m_components[0].reset(rect);
        ComponentsChanged();
        m_transform = rect;
        Transform* asTransform = rect;
        asTransform->MarkWorldDirty();
        asTransform->OnParentChanged();
        // The children's parent transform is now a different object, so each direct child is told
        // as if it had been moved.
        for (auto& child : m_children) {
            child->m_transform->OnParentChanged();
        }
        rect->RefreshState();
        return rect;
    }
    component->m_object = this;
    component->m_factory = make;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    ComponentsChanged();
    // An object waiting to be destroyed still takes components, but they are marked to go with it.
    if (IsBeingDestroyed()) {
        raw->m_pendingDestroy = true;
    }
    Ref<Component> ref(raw);
    raw->RefreshState();
    return ref.Get();
}

namespace {
constexpr int kCachedKinds = 32;  // one bit each in the per-object masks
int s_registeredKinds = 0;
}  // namespace

// Hands out numbers upward from 0. The match function is not stored, so HasComponentOfKind needs
// it again on each call.
int SceneObject::RegisterComponentKind(ComponentMatch) {
    return s_registeredKinds++;  // kinds past the masks are answered by a scan
}

// Remembers answers in two masks: one says whether a kind has been looked up, the other whether it
// was found. Kind 3 uses bit value 8. Kind 40 gets 0, which never reads as known and changes
// neither mask, so it is scanned for each time. The answers hold only while m_components is
// unchanged, so the masks must be reset when a component comes or goes.
bool SceneObject::HasComponentOfKind(int kind, ComponentMatch match) const {
    const uint32_t bit = kind < kCachedKinds ? 1u << kind : 0u;
    if ((m_kindsKnown & bit) != 0) {
        return (m_kindsPresent & bit) != 0;
    }
    bool present = false;
    for (const auto& c : m_components) {
        if (match(c.get())) {
            present = true;
            break;
        }
    }
    m_kindsKnown |= bit;
    m_kindsPresent = present ? (m_kindsPresent | bit) : (m_kindsPresent & ~bit);
    return present;
}

// Tries an object's own components before its children, depth-first in sibling order. Without
// includeInactive, an inactive object ends its branch.
Component* SceneObject::FindComponentInTree(bool includeInactive, ComponentMatch match) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    for (const auto& c : m_components) {
        if (match(c.get())) {
            return c.get();
        }
    }
    for (const auto& child : m_children) {
        if (Component* found = child->FindComponentInTree(includeInactive, match)) {
            return found;
        }
    }
    return nullptr;
}

// Visits in the same order as FindComponentInTree but keeps going, and appends to `out` without
// clearing it.
void SceneObject::CollectComponentsInTree(bool includeInactive, ComponentMatch match,
                                          std::vector<Component*>& out) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    for (const auto& c : m_components) {
        if (match(c.get())) {
            out.push_back(c.get());
        }
    }
    for (const auto& child : m_children) {
        child->CollectComponentsInTree(includeInactive, match, out);
    }
}

Component* SceneObject::FindComponentInParents(bool includeInactive, ComponentMatch match) const {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        // An inactive object is stepped over rather than ending the climb, since an ancestor
        // further up may be active. The climb begins at this object itself.
        if (!includeInactive && !o->m_activeInHierarchy) {
            continue;
        }
        for (const auto& c : o->m_components) {
            if (match(c.get())) {
                return c.get();
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
