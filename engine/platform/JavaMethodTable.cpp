#include "engine/platform/JavaMethodTable.hpp"

namespace Engine {

void JavaMethodTable::Add(std::string name, Method method) {
    m_methods[std::move(name)] = std::move(method);
}

JavaValue JavaMethodTable::Invoke(const std::string& owner, const std::string& name,
                                  const JavaArgs& args) const {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        throw JavaException(JavaException::kNoSuchMethod, owner + "." + name);
    }
    return it->second(args);
}

}  // namespace Engine
