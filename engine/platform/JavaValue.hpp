#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/JavaException.hpp"

namespace Engine {

class JavaInstance;
class JavaValue;
using JavaArgs = std::vector<JavaValue>;

// A reference to an object on the Java side (a host object or a proxy the game
// implements). Copies refer to the same object; a default-constructed one is null.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : m_instance(std::move(instance)) {}
    template <class P>
    requires std::derived_from<P, JavaInstance> JavaObject(
        std::shared_ptr<P> instance)  // NOLINT: a typed instance is a Java object
        : m_instance(std::move(instance)) {}

    bool IsNull() const { return m_instance == nullptr; }
    explicit operator bool() const { return m_instance != nullptr; }
    // The Java class (or interface, for a proxy) of the object; throws for null.
    const std::string& ClassName() const;

    // Calls a method by name. Throws JavaException: NullPointerException on a null
    // object, NoSuchMethodError for an unknown method or return type; any other
    // failure inside the method arrives as a RuntimeException.
    JavaValue CallRaw(const std::string& method, const JavaArgs& args) const;
    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const;

    const std::shared_ptr<JavaInstance>& Instance() const { return m_instance; }
    // The host-side type behind the reference, or nullptr.
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(m_instance);
    }
    bool operator==(const JavaObject& other) const { return m_instance == other.m_instance; }

private:
    std::shared_ptr<JavaInstance> m_instance;
};

// One argument or result of a Java call: null/void, boolean, int, long, float,
// double, String or an object. Constructors are explicit about each type so that a
// string literal never becomes a boolean and an unsigned number does not compile.
class JavaValue {
public:
    using Storage =
        std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObject>;

    JavaValue() = default;
    JavaValue(bool v) : m_value(v) {}                           // NOLINT: implicit by design
    JavaValue(int32_t v) : m_value(v) {}                        // NOLINT
    JavaValue(int64_t v) : m_value(v) {}                        // NOLINT
    JavaValue(float v) : m_value(v) {}                          // NOLINT
    JavaValue(double v) : m_value(v) {}                         // NOLINT
    JavaValue(std::string v) : m_value(std::move(v)) {}         // NOLINT
    JavaValue(const char* v) : m_value(std::string(v)) {}       // NOLINT
    JavaValue(std::string_view v) : m_value(std::string(v)) {}  // NOLINT
    JavaValue(JavaObject v) : m_value(std::move(v)) {}          // NOLINT
    template <class P>
    requires std::derived_from<P, JavaInstance> JavaValue(std::shared_ptr<P> v)
        : m_value(JavaObject(std::move(v))) {}  // NOLINT

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(m_value);
    }
    bool IsNull() const { return Is<std::monostate>(); }
    // The value as T; throws IllegalArgumentException naming `what` when it is another type.
    template <class T>
    const T& Get(std::string_view what) const;
    const Storage& Raw() const { return m_value; }
    // The Java name of the held type ("int", "String", "null", ...), for messages.
    std::string TypeName() const;

    bool operator==(const JavaValue& other) const { return m_value == other.m_value; }

private:
    Storage m_value;
};

// Argument i of a host method, checked: a missing or mistyped argument is the
// IllegalArgumentException a JNI call with a wrong signature would give.
template <class T>
const T& JavaArg(const JavaArgs& args, size_t index, std::string_view method) {
    if (index >= args.size()) {
        throw JavaException(JavaException::kIllegalArgument,
                            std::string(method) + " needs argument " + std::to_string(index));
    }
    return args[index].Get<T>(std::string(method) + " argument " + std::to_string(index));
}

namespace JavaDetail {
[[noreturn]] void ThrowWrongType(std::string_view what, const JavaValue& got, std::string_view wanted);
[[noreturn]] void ThrowWrongReturn(std::string_view method, const JavaValue& got, std::string_view wanted);

template <class T>
constexpr std::string_view JavaTypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "int";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return "long";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "String";
    } else {
        return "Object";
    }
}
}  // namespace JavaDetail

template <class T>
const T& JavaValue::Get(std::string_view what) const {
    if (const T* v = std::get_if<T>(&m_value)) {
        return *v;
    }
    JavaDetail::ThrowWrongType(what, *this, JavaDetail::JavaTypeName<T>());
}

// Converts a call result to the type the caller asked for, as a typed JNI call
// would: void takes anything; int widens to long and float to double; a null
// String reads as "" and a null object as a null JavaObject; every other mismatch
// is a NoSuchMethodError (no method of that name returns that type).
template <class R>
R JavaResultAs(const JavaValue& value, std::string_view method) {
    if constexpr (std::is_void_v<R>) {
        (void)value;
        (void)method;
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (value.IsNull()) {
            return std::string();
        }
        if (!value.Is<std::string>()) {
            JavaDetail::ThrowWrongReturn(method, value, "String");
        }
        return std::get<std::string>(value.Raw());
    } else if constexpr (std::is_same_v<R, JavaObject>) {
        if (value.IsNull()) {
            return JavaObject();
        }
        if (!value.Is<JavaObject>()) {
            JavaDetail::ThrowWrongReturn(method, value, "Object");
        }
        return std::get<JavaObject>(value.Raw());
    } else if constexpr (std::is_same_v<R, int64_t>) {
        if (value.Is<int32_t>()) {
            return std::get<int32_t>(value.Raw());
        }
        if (!value.Is<int64_t>()) {
            JavaDetail::ThrowWrongReturn(method, value, "long");
        }
        return std::get<int64_t>(value.Raw());
    } else if constexpr (std::is_same_v<R, double>) {
        if (value.Is<float>()) {
            return std::get<float>(value.Raw());
        }
        if (!value.Is<double>()) {
            JavaDetail::ThrowWrongReturn(method, value, "double");
        }
        return std::get<double>(value.Raw());
    } else {
        static_assert(std::is_same_v<R, bool> || std::is_same_v<R, int32_t> || std::is_same_v<R, float>,
                      "a Java call returns void, boolean, int, long, float, double, String or an object");
        if (!value.Is<R>()) {
            JavaDetail::ThrowWrongReturn(method, value, JavaDetail::JavaTypeName<R>());
        }
        return std::get<R>(value.Raw());
    }
}

template <class R, class... A>
R JavaObject::Call(const std::string& method, A&&... args) const {
    return JavaResultAs<R>(CallRaw(method, JavaArgs{JavaValue(std::forward<A>(args))...}), method);
}

}  // namespace Engine
