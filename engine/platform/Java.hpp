#pragma once

#include <memory>
#include <string>

#include "engine/platform/JavaValue.hpp"

namespace Engine {

class JavaHostClass;

// The bridge to the phone's Java side. On a phone the classes are the app's Java
// classes; here a host (the device host) installs C++ stand-ins by Java class name.
// Every function is safe from any thread.
class Java {
public:
    // Installs a class under its ClassName(), replacing one of the same name.
    static void RegisterClass(std::shared_ptr<JavaHostClass> hostClass);
    // Removes the class if it is still this very one (a later replacement stays).
    static void UnregisterClass(const std::shared_ptr<JavaHostClass>& hostClass);
    // The class, or nullptr when no host installed it.
    static std::shared_ptr<JavaHostClass> FindClass(const std::string& name);

    // The app's current activity, as the Java side hands it to the engine; null until a
    // host sets one (calls on it then throw a NullPointerException).
    static JavaObject CurrentActivity();
    static void SetCurrentActivity(JavaObject activity);
};

// A Java class by name, for static calls. Looking up a class no host installed
// throws "java.lang.ClassNotFoundException: <name>", as a phone without that
// library would.
class JavaClass {
public:
    explicit JavaClass(const std::string& name);

    const std::string& Name() const;
    JavaValue CallStaticRaw(const std::string& method, const JavaArgs& args) const;
    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        return JavaResultAs<R>(CallStaticRaw(method, JavaArgs{JavaValue(std::forward<A>(args))...}), method);
    }

private:
    JavaObject m_class;
};

}  // namespace Engine
