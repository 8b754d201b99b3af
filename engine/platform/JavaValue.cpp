#include "engine/platform/JavaValue.hpp"

#include <exception>

#include "engine/platform/JavaInstance.hpp"

namespace Engine {

const std::string& JavaObject::ClassName() const {
    if (!m_instance) {
        throw JavaException(JavaException::kNullPointer, "class name of a null object");
    }
    return m_instance->ClassName();
}

JavaValue JavaObject::CallRaw(const std::string& method, const JavaArgs& args) const {
    if (!m_instance) {
        throw JavaException(JavaException::kNullPointer, "calling " + method + " on a null object");
    }
    try {
        return m_instance->Invoke(method, args);
    } catch (const JavaException&) {
        throw;
    } catch (const std::exception& e) {
        // Whatever went wrong on the Java side reaches the caller as one Java exception type.
        throw JavaException(JavaException::kRuntime,
                            m_instance->ClassName() + "." + method + ": " + e.what());
    } catch (...) {
        throw JavaException(JavaException::kRuntime, m_instance->ClassName() + "." + method + " failed");
    }
}

std::string JavaValue::TypeName() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, JavaObject>) {
                return v.IsNull() ? "null" : v.ClassName();
            } else {
                return std::string(JavaDetail::JavaTypeName<T>());
            }
        },
        m_value);
}

namespace JavaDetail {
void ThrowWrongType(std::string_view what, const JavaValue& got, std::string_view wanted) {
    throw JavaException(JavaException::kIllegalArgument,
                        std::string(what) + " must be " + std::string(wanted) + ", not " + got.TypeName());
}
void ThrowWrongReturn(std::string_view method, const JavaValue& got, std::string_view wanted) {
    throw JavaException(
        JavaException::kNoSuchMethod,
        std::string(method) + " returning " + std::string(wanted) + " (it returns " + got.TypeName() + ")");
}
}  // namespace JavaDetail

}  // namespace Engine
