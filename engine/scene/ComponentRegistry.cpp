/*
 * Keeps the table that links component type names and C++ types to factories and field binders.
 * Registration ends in Add, which returns the entry that the builder then fills through AddField
 * and Inherit; the Find overloads and CopyFields read the result. m_types owns the entries and
 * both maps point into it, so an entry keeps its address once added.
 */
#include "engine/scene/ComponentRegistry.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Camera.hpp"

namespace Engine {

const FieldBinder* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : m_fields) {
        if (f->name() == name) {
            return f.get();
        }
    }
    return nullptr;
}

void ComponentType::AddField(std::shared_ptr<const FieldBinder> field) {
    // Refers to the string inside the binder, so it may be used only until the binder is moved
    // into the list below.
    const std::string& name = field->name();
    if (name == "type" || name == "enabled" || name.empty()) {
        throw std::logic_error("Component type '" + m_name + "': field name '" + name + "' is reserved");
    }
    if (FindField(name)) {
        throw std::logic_error("Component type '" + m_name + "': field '" + name + "' is bound twice");
    }
    m_fields.push_back(std::move(field));
}

ComponentRegistry& ComponentRegistry::Instance() {
    // The lambda runs once, on first use. RegisterSceneComponents must work on the reference it
    // gets: calling Instance() from there would re-enter this unfinished initialisation.
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();  // never destroyed, like the scenes
        RegisterSceneComponents(*r);
        return r;
    }();
    return *registry;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type, ComponentFactory make) {
    if (auto it = m_byName.find(name); it != m_byName.end()) {
        if (it->second->type() != type) {
            throw std::logic_error("Component type name '" + name +
                                   "' is already registered for another type");
        }
        // The entry itself is reused, so pointers handed out earlier stay valid. Its first factory
        // stays too, and derived types keep the binders they already inherited.
        it->second->ClearFields();
        return *it->second;
    }
    // A type has one name: registering Camera as "Cam" after "Camera" throws here.
    if (auto it = m_byType.find(type); it != m_byType.end()) {
        throw std::logic_error("Component type '" + name + "' is already registered as '" +
                               it->second->name() + "'");
    }
    // Copies the name, since the map insertion below still needs it.
    m_types.push_back(std::make_unique<ComponentType>(name, type, make));
    ComponentType* added = m_types.back().get();
    m_byName.emplace(std::move(name), added);
    m_byType.emplace(type, added);
    return *added;
}

void ComponentRegistry::Inherit(ComponentType& derived, std::type_index base) {
    const ComponentType* b = Find(base);
    if (!b) {
        throw std::logic_error("Component type '" + derived.name() + "': register its base " +
                               DescribeType(base) + " first");
    }
    // Shares the base's binders as they are now; fields the base gains later do not reach the
    // derived type. A name already present in the derived type makes AddField throw.
    for (const auto& f : b->fields()) {
        derived.AddField(f);
    }
}

void ComponentRegistry::AddEnum(std::type_index type, std::vector<std::pair<std::string, int64_t>> values) {
    m_enums[type] = std::move(values);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const std::vector<std::pair<std::string, int64_t>>* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = m_enums.find(type);
    return it == m_enums.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::DescribeType(std::type_index type) const {
    if (const ComponentType* t = Find(type)) {
        return t->name();
    }
    int status = 0;
    // The demangler returns a malloc'd buffer, or null on failure, so the text is copied before it
    // is freed.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);  // NOLINT: allocated by the demangler
    return name;
}

void ComponentRegistry::CopyFields(const Component& from, Component& to, const FieldCopier& copier) const {
    // The enabled flag has no binder, as AddField reserves its name, so it is copied by hand, even
    // for unregistered types.
    if (const auto* fb = dynamic_cast<const Behaviour*>(&from)) {
        if (auto* tb = dynamic_cast<Behaviour*>(&to)) {
            tb->SetEnabled(fb->enabled());
        }
    }
    // The binders cast both sides statically to the type found for the source, so the target must
    // be of that type as well.
    if (const ComponentType* type = FindFor(from)) {
        for (const auto& field : type->fields()) {
            field->Copy(from, to, copier);
        }
    }
}

void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::m_orthographicSize)
        .Field("depth", &Camera::m_depth)
        .Field("backgroundColor", &Camera::m_backgroundColor);
}

}  // namespace Engine
