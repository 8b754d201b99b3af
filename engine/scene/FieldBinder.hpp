#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Engine {

using Json = nlohmann::ordered_json;

// A field value that does not fit its field (wrong JSON type, unknown enum name, a
// path that leads nowhere). The file readers add the file and the object path.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a file reader offers while it binds fields.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // The object at `path` relative to the root of the file ("." is the root);
    // throws FieldError when there is none.
    virtual SceneObject* ResolveObject(const std::string& path) = 0;
    // The asset at `address` loaded as `type`; nullptr (and a warning) when missing.
    virtual std::shared_ptr<void> ResolveAsset(const std::string& address, std::type_index type) = 0;
};

// What a file writer offers while it writes fields.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    // The path of `object` relative to the root being written; throws FieldError when
    // the object is outside it (a file cannot point outside itself).
    virtual std::string PathOf(const SceneObject* object) = 0;
    // The address an asset was loaded from; empty when unknown.
    virtual std::string AddressOf(const void* asset) = 0;
};

// What Instantiate offers while it copies fields: references into the copied tree
// are re-pointed to the copy, references outside it are kept.
class FieldCopier {
public:
    virtual ~FieldCopier() = default;
    virtual Object* Map(Object* original) const = 0;
};

// How values of one C++ type are read from JSON, written to JSON and copied.
// Specialise it (in namespace Engine) to bind fields of a new value type.
template <class V, class Enable = void>
struct FieldTraits;

namespace FieldJson {
// Small JSON helpers so that this header needs only the forward declarations.
size_t ArraySize(const Json& value);  // throws FieldError if not an array
const Json& ArrayAt(const Json& value, size_t index);
void MakeArray(Json& value);
Json& Append(Json& array);
bool IsNull(const Json& value);
void SetNull(Json& value);
SceneObject* ReadObjectPath(const Json& value, FieldReader& reader);
void WriteObjectPath(const SceneObject* object, Json& value, FieldWriter& writer);
std::shared_ptr<void> ReadAsset(const Json& value, std::type_index type, FieldReader& reader);
void WriteAsset(const void* asset, Json& value, FieldWriter& writer);
int64_t ReadEnum(const Json& value, std::type_index type);
void WriteEnum(int64_t value, std::type_index type, Json& out);
[[noreturn]] void ThrowMissingComponent(const SceneObject* object, const std::type_info& type);
}  // namespace FieldJson

#define MQ_DECLARE_FIELD_TRAITS(TYPE)                                                   \
    template <>                                                                         \
    struct FieldTraits<TYPE> {                                                          \
        static void Read(const Json& in, TYPE& value, FieldReader& reader);             \
        static void Write(const TYPE& value, Json& out, FieldWriter& writer);           \
        static void Copy(const TYPE& from, TYPE& to, const FieldCopier&) { to = from; } \
    }

MQ_DECLARE_FIELD_TRAITS(bool);
MQ_DECLARE_FIELD_TRAITS(int32_t);
MQ_DECLARE_FIELD_TRAITS(int64_t);
MQ_DECLARE_FIELD_TRAITS(float);
MQ_DECLARE_FIELD_TRAITS(double);
MQ_DECLARE_FIELD_TRAITS(std::string);
MQ_DECLARE_FIELD_TRAITS(Vector2);
MQ_DECLARE_FIELD_TRAITS(Vector3);
MQ_DECLARE_FIELD_TRAITS(Color);
#undef MQ_DECLARE_FIELD_TRAITS

// Enums: by name when the enum is registered with ComponentRegistry::RegisterEnum,
// else by number.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& in, E& value, FieldReader&) {
        value = static_cast<E>(FieldJson::ReadEnum(in, typeid(E)));
    }
    static void Write(const E& value, Json& out, FieldWriter&) {
        FieldJson::WriteEnum(static_cast<int64_t>(value), typeid(E), out);
    }
    static void Copy(const E& from, E& to, const FieldCopier&) { to = from; }
};

// References to objects and components: a path relative to the file's root.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& in, Ref<T>& value, FieldReader& reader) {
        SceneObject* object = FieldJson::ReadObjectPath(in, reader);
        if constexpr (std::is_same_v<T, SceneObject>) {
            value = object;
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields point to objects or components");
            if (!object) {
                value = nullptr;
                return;
            }
            T* component = object->GetComponent<T>();
            if (!component) {
                FieldJson::ThrowMissingComponent(object, typeid(T));
            }
            value = component;
        }
    }
    static void Write(const Ref<T>& value, Json& out, FieldWriter& writer) {
        T* target = value.Get();
        if constexpr (std::is_same_v<T, SceneObject>) {
            FieldJson::WriteObjectPath(target, out, writer);
        } else {
            FieldJson::WriteObjectPath(target ? target->sceneObject() : nullptr, out, writer);
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const FieldCopier& copier) {
        T* original = from.Get();
        to = original ? dynamic_cast<T*>(copier.Map(original)) : nullptr;
    }
};

// Assets: an address; the asset system loads it as A.
template <class A>
struct FieldTraits<std::shared_ptr<A>> {
    static void Read(const Json& in, std::shared_ptr<A>& value, FieldReader& reader) {
        value = std::static_pointer_cast<A>(FieldJson::ReadAsset(in, typeid(A), reader));
    }
    static void Write(const std::shared_ptr<A>& value, Json& out, FieldWriter& writer) {
        FieldJson::WriteAsset(value.get(), out, writer);
    }
    static void Copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, const FieldCopier&) {
        to = from;
    }
};

// Lists of any of the above.
template <class V>
struct FieldTraits<std::vector<V>> {
    static void Read(const Json& in, std::vector<V>& value, FieldReader& reader) {
        const size_t n = FieldJson::ArraySize(in);
        std::vector<V> items;
        items.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            V item{};
            FieldTraits<V>::Read(FieldJson::ArrayAt(in, i), item, reader);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    }
    static void Write(const std::vector<V>& value, Json& out, FieldWriter& writer) {
        FieldJson::MakeArray(out);
        for (const auto& item : value) {
            FieldTraits<V>::Write(item, FieldJson::Append(out), writer);
        }
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const FieldCopier& copier) {
        std::vector<V> items(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            V item{};
            FieldTraits<V>::Copy(from[i], item, copier);
            items[i] = std::move(item);
        }
        to = std::move(items);
    }
};

// One named field of a component type: reads it from a file, writes it back and
// copies it between two components of that type.
class FieldBinder {
public:
    explicit FieldBinder(std::string name) : m_name(std::move(name)) {}
    virtual ~FieldBinder() = default;
    const std::string& name() const { return m_name; }

    virtual void Read(Component& target, const Json& value, FieldReader& reader) const = 0;
    virtual void Write(const Component& source, Json& value, FieldWriter& writer) const = 0;
    virtual void Copy(const Component& from, Component& to, const FieldCopier& copier) const = 0;

private:
    std::string m_name;
};

// A field bound to a data member of C.
template <class C, class V>
class MemberField final : public FieldBinder {
public:
    MemberField(std::string name, V C::*member) : FieldBinder(std::move(name)), m_member(member) {}
    void Read(Component& target, const Json& value, FieldReader& reader) const override {
        FieldTraits<V>::Read(value, static_cast<C&>(target).*m_member, reader);
    }
    void Write(const Component& source, Json& value, FieldWriter& writer) const override {
        FieldTraits<V>::Write(static_cast<const C&>(source).*m_member, value, writer);
    }
    void Copy(const Component& from, Component& to, const FieldCopier& copier) const override {
        FieldTraits<V>::Copy(static_cast<const C&>(from).*m_member, static_cast<C&>(to).*m_member, copier);
    }

private:
    V C::*m_member;
};

// A field bound to a getter and a setter of C (for values whose setter must run).
template <class C, class V>
class PropertyField final : public FieldBinder {
public:
    using Getter = std::function<V(const C&)>;
    using Setter = std::function<void(C&, const V&)>;
    PropertyField(std::string name, Getter get, Setter set)
        : FieldBinder(std::move(name)), m_get(std::move(get)), m_set(std::move(set)) {}
    void Read(Component& target, const Json& value, FieldReader& reader) const override {
        V v = m_get(static_cast<const C&>(target));
        FieldTraits<V>::Read(value, v, reader);
        m_set(static_cast<C&>(target), v);
    }
    void Write(const Component& source, Json& value, FieldWriter& writer) const override {
        FieldTraits<V>::Write(m_get(static_cast<const C&>(source)), value, writer);
    }
    void Copy(const Component& from, Component& to, const FieldCopier& copier) const override {
        V v{};
        FieldTraits<V>::Copy(m_get(static_cast<const C&>(from)), v, copier);
        m_set(static_cast<C&>(to), v);
    }

private:
    Getter m_get;
    Setter m_set;
};

}  // namespace Engine
