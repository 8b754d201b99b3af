#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/FieldBinder.hpp"

namespace Engine {

using ComponentFactory = std::unique_ptr<Component> (*)();

// One component type a file can name: its factory (none for abstract bases) and its
// fields, the inherited ones first.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type, ComponentFactory make)
        : m_name(std::move(name)), m_type(type), m_factory(make) {}

    const std::string& name() const { return m_name; }
    std::type_index type() const { return m_type; }
    ComponentFactory factory() const { return m_factory; }
    bool isAbstract() const { return m_factory == nullptr; }
    const std::vector<std::shared_ptr<const FieldBinder>>& fields() const { return m_fields; }
    const FieldBinder* FindField(std::string_view name) const;

    // Throws std::logic_error for reserved ("type", "enabled") or repeated names.
    void AddField(std::shared_ptr<const FieldBinder> field);
    void ClearFields() { m_fields.clear(); }

private:
    std::string m_name;
    std::type_index m_type;
    ComponentFactory m_factory;
    std::vector<std::shared_ptr<const FieldBinder>> m_fields;
};

// Declares the fields of a component type C, as returned by Register<C>().
template <class C>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(ComponentRegistry& registry, ComponentType& type)
        : m_registry(registry), m_type(type) {}

    // Takes over the fields of a registered base class (register bases first).
    template <class B>
    ComponentTypeBuilder& Base();
    // A data member of C (or of a base of C).
    template <class V, class Owner>
    ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "the member must belong to the component or a base");
        m_type.AddField(std::make_shared<MemberField<Owner, V>>(std::move(name), member));
        return *this;
    }
    // A value read and written through accessors.
    template <class V>
    ComponentTypeBuilder& Property(std::string name, typename PropertyField<C, V>::Getter get,
                                   typename PropertyField<C, V>::Setter set) {
        m_type.AddField(
            std::make_shared<PropertyField<C, V>>(std::move(name), std::move(get), std::move(set)));
        return *this;
    }

private:
    ComponentRegistry& m_registry;
    ComponentType& m_type;
};

// Maps the component type names used in template and scene files to factories and
// field binders. Register every component a file may carry, once, before loading
// files (each module has a Register...Components(ComponentRegistry&) function that
// the app calls at start; the scene graph's own components are always there).
class ComponentRegistry {
public:
    // The process-wide registry, with the scene graph's components registered.
    static ComponentRegistry& Instance();

    // Registers (or re-registers, replacing the fields) C under `name`. Throws
    // std::logic_error when the name is taken by another type.
    template <class C>
    ComponentTypeBuilder<C> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, C>, "components derive from Engine::Component");
        ComponentFactory make = nullptr;
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            make = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        }
        return ComponentTypeBuilder<C>(*this, Add(std::move(name), typeid(C), make));
    }

    // Names for the values of an enum used in fields, so files can spell them.
    template <class E>
    void RegisterEnum(const std::vector<std::pair<std::string, E>>& names) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::string, int64_t>> values;
        values.reserve(names.size());
        for (const auto& [name, value] : names) {
            values.emplace_back(name, static_cast<int64_t>(value));
        }
        AddEnum(typeid(E), std::move(values));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    const ComponentType* FindFor(const Component& component) const { return Find(typeid(component)); }
    // The registered name of a type, else its C++ name (for messages).
    std::string DescribeType(std::type_index type) const;
    const std::vector<std::pair<std::string, int64_t>>* FindEnum(std::type_index type) const;

    // Copies every registered field (and the enabled flag) from one component to
    // another of the same type.
    void CopyFields(const Component& from, Component& to, const FieldCopier& copier) const;

private:
    ComponentRegistry() = default;
    template <class C>
    friend class ComponentTypeBuilder;
    ComponentType& Add(std::string name, std::type_index type, ComponentFactory make);
    void AddEnum(std::type_index type, std::vector<std::pair<std::string, int64_t>> values);
    void Inherit(ComponentType& derived, std::type_index base);

    std::vector<std::unique_ptr<ComponentType>> m_types;
    std::unordered_map<std::string, ComponentType*> m_byName;
    std::unordered_map<std::type_index, ComponentType*> m_byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int64_t>>> m_enums;
};

template <class C>
template <class B>
ComponentTypeBuilder<C>& ComponentTypeBuilder<C>::Base() {
    static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "Base<B>() needs a real base class");
    m_registry.Inherit(m_type, typeid(B));
    return *this;
}

}  // namespace Engine
