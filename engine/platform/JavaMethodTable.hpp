#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/platform/JavaValue.hpp"

namespace Engine {

// Methods of a Java class or object by name, for the C++ code that plays the Java
// side (host classes, proxies). Filled once while the owner is built and only read
// afterwards, so lookups need no lock and may come from any thread.
class JavaMethodTable {
public:
    using Method = std::function<JavaValue(const JavaArgs&)>;

    // Adds or replaces the method `name`.
    void Add(std::string name, Method method);
    bool Has(const std::string& name) const { return m_methods.count(name) != 0; }
    // Calls `name`; an unknown name is "java.lang.NoSuchMethodError: <owner>.<name>".
    JavaValue Invoke(const std::string& owner, const std::string& name, const JavaArgs& args) const;

private:
    std::unordered_map<std::string, Method> m_methods;
};

}  // namespace Engine
