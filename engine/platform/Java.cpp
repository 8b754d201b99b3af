#include "engine/platform/Java.hpp"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/platform/JavaInstance.hpp"

namespace Engine {
namespace {
struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<JavaHostClass>> classes;
    JavaObject activity;
};
Registry& TheRegistry() {
    static Registry* registry = new Registry();  // never destroyed: host threads may call during exit
    return *registry;
}
}  // namespace

void Java::RegisterClass(std::shared_ptr<JavaHostClass> hostClass) {
    if (!hostClass) {
        return;
    }
    Registry& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    std::string name = hostClass->ClassName();
    r.classes[name] = std::move(hostClass);
}

void Java::UnregisterClass(const std::shared_ptr<JavaHostClass>& hostClass) {
    if (!hostClass) {
        return;
    }
    Registry& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    auto it = r.classes.find(hostClass->ClassName());
    if (it != r.classes.end() && it->second == hostClass) {
        r.classes.erase(it);
    }
}

std::shared_ptr<JavaHostClass> Java::FindClass(const std::string& name) {
    Registry& r = TheRegistry();
    std::shared_lock lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second;
}

JavaObject Java::CurrentActivity() {
    Registry& r = TheRegistry();
    std::shared_lock lock(r.mutex);
    return r.activity;
}

void Java::SetCurrentActivity(JavaObject activity) {
    Registry& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    r.activity = std::move(activity);
}

JavaClass::JavaClass(const std::string& name) : m_class(Java::FindClass(name)) {
    if (m_class.IsNull()) {
        throw JavaException(JavaException::kClassNotFound, name);
    }
}

const std::string& JavaClass::Name() const {
    return m_class.ClassName();
}

JavaValue JavaClass::CallStaticRaw(const std::string& method, const JavaArgs& args) const {
    return m_class.CallRaw(method, args);
}

}  // namespace Engine
