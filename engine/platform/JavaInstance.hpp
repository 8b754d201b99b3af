#pragma once

#include <string>

#include "engine/platform/JavaMethodTable.hpp"
#include "engine/platform/JavaValue.hpp"

namespace Engine {

// What a JavaObject refers to: an object of the Java side, played in C++. Its
// methods are registered by name in the constructor of the derived class
// (Method(...)); Invoke dispatches by name and may be called from any thread, so a
// method guards its own state.
class JavaInstance {
public:
    explicit JavaInstance(std::string className) : m_className(std::move(className)) {}
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const std::string& ClassName() const { return m_className; }
    bool HasMethod(const std::string& name) const { return m_methods.Has(name); }
    // Throws JavaException NoSuchMethodError for a name without a method.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) {
        return m_methods.Invoke(m_className, method, args);
    }

protected:
    void Method(std::string name, JavaMethodTable::Method method) {
        m_methods.Add(std::move(name), std::move(method));
    }

private:
    std::string m_className;
    JavaMethodTable m_methods;
};

// The static side of a Java class that a host installs with Java::RegisterClass:
// its methods are the class's static methods.
class JavaHostClass : public JavaInstance {
public:
    using JavaInstance::JavaInstance;
};

}  // namespace Engine
