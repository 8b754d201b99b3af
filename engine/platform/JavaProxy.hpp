#pragma once

#include <string>

#include "engine/platform/JavaInstance.hpp"

namespace Engine {

// The game's implementation of a Java interface: the Java side holds it as an
// object of that interface and calls its methods by name, with JavaValue
// arguments, from any of its threads. A derived class registers each interface
// method in its constructor (Method("call", ...)) and makes them thread-safe; a
// method the Java side calls but the proxy lacks is a NoSuchMethodError there.
// Pass it to Java as a JavaObject (std::shared_ptr<Derived> converts).
class JavaProxy : public JavaInstance {
public:
    explicit JavaProxy(std::string interfaceName) : JavaInstance(std::move(interfaceName)) {}
    const std::string& InterfaceName() const { return ClassName(); }
};

}  // namespace Engine
