#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// An exception raised on the Java side of the bridge, as a phone would raise it:
// what() reads "<java class>: <detail>", e.g. "java.lang.ClassNotFoundException: a.b.C".
// Callers of the bridge catch this one type for every failure of a Java call.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, const std::string& detail)
        : std::runtime_error(javaClass + ": " + detail), m_javaClass(std::move(javaClass)) {}

    // The Java exception class, e.g. "java.lang.NoSuchMethodError".
    const std::string& JavaClassName() const { return m_javaClass; }

    static constexpr const char* kClassNotFound = "java.lang.ClassNotFoundException";
    static constexpr const char* kNoSuchMethod = "java.lang.NoSuchMethodError";
    static constexpr const char* kNullPointer = "java.lang.NullPointerException";
    static constexpr const char* kIllegalArgument = "java.lang.IllegalArgumentException";
    static constexpr const char* kRuntime = "java.lang.RuntimeException";

private:
    std::string m_javaClass;
};

}  // namespace Engine
