/*
 * Copies an object tree in two passes. CloneInto first builds the objects and components and
 * records each original with its copy in a TreeCopier; CloneDetached then copies the registered
 * fields, using that record to redirect references. Instantiate attaches the finished tree to a
 * parent, so no hook that Attach runs sees a half-copied tree.
 */
#include "engine/scene/Instantiate.hpp"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {

namespace {

class TreeCopier final : public FieldCopier {
public:
    // Anything not recorded, nullptr included, comes back unchanged, which is how references out
    // of the tree survive.
    Object* Map(Object* original) const override {
        auto it = m_map.find(original);
        return it == m_map.end() ? original : it->second;
    }
    void Add(const Object* original, Object* copy) { m_map.emplace(original, copy); }
    void Reserve(size_t things) {
        m_map.reserve(things);
        components.reserve(things);
    }

    struct Pair {
        const Component* from;
        Component* to;
    };
    std::vector<Pair> components;

private:
    std::unordered_map<const Object*, Object*> m_map;
};

// Objects plus components in a tree, to size the copy's lookup table once.
size_t CountThings(const SceneObject* o) {
    size_t n = 1 + o->componentCount();
    for (size_t i = 0; i < o->childCount(); ++i) {
        n += CountThings(o->GetChild(i));
    }
    return n;
}

void CloneInto(const SceneObject* from, SceneObject* to, TreeCopier& copier) {
    to->SetTag(from->tag());
    to->SetLayer(from->layer());
    to->SetActive(from->activeSelf());
    // Parents are copied before their children, so a child RectTransform is laid out against a
    // parent rect that is already in place.
    to->transform()->CopyFrom(*from->transform());
    copier.Add(from, to);
    copier.Add(from->transform(), to->transform());
    // Index 0 is skipped: the transform comes with the new object and was copied above.
    for (size_t i = 1; i < from->componentCount(); ++i) {
        const Component* c = from->GetComponentAt(i);
        ComponentFactory make = c->factory();
        // A factory from the registry wins over the component's own one, which serves as the
        // fallback.
        if (const ComponentType* type = ComponentRegistry::Instance().FindFor(*c); type && type->factory()) {
            make = type->factory();
        }
        Component* copy = to->AddComponentByFactory(make);
        if (!copy) {
            Log::Error("Instantiate: cannot copy a component of '" + from->name() + "'");
            // The skipped component has no entry in the map, so references to it keep pointing at
            // the original.
            continue;
        }
        copier.Add(c, copy);
        copier.components.push_back({c, copy});
    }
    for (size_t i = 0; i < from->childCount(); ++i) {
        const SceneObject* child = from->GetChild(i);
        SceneObject* childCopy =
            SceneObject::Create(child->name(), to->transform(),
                                child->rectTransform() ? TransformKind::Rect : TransformKind::Plain);
        CloneInto(child, childCopy, copier);
    }
}

}  // namespace

std::unique_ptr<SceneObject> CloneDetached(const SceneObject* original) {
    if (!original) {
        return nullptr;
    }
    auto root = SceneObject::CreateDetached(
        original->name(), original->rectTransform() ? TransformKind::Rect : TransformKind::Plain);
    TreeCopier copier;
    copier.Reserve(CountThings(original));
    CloneInto(original, root.get(), copier);
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // Fields wait until the whole tree exists, because a field of the first object may refer to a
    // component of the last one.
    for (const auto& pair : copier.components) {
        registry.CopyFields(*pair.from, *pair.to, copier);
    }
    return root;
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    std::unique_ptr<SceneObject> copy = CloneDetached(original);
    if (!copy) {
        return nullptr;
    }
    if (worldPositionStays) {
        // Awake and OnEnable see the local placement; the world one is set right after.
        const Vector3 world = original->transform()->position();
        SceneObject* attached = SceneObject::Attach(std::move(copy), parent);
        if (attached) {
            attached->transform()->SetPosition(world);
        }
        return attached;
    }
    return SceneObject::Attach(std::move(copy), parent);
}

}  // namespace Engine
