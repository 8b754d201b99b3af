/*
 * Maps each exact message type to one type-erased handler list, which receiving creates on demand
 * and publishing only looks up.
 */
#include "engine/reactive/MessageBroker.hpp"

namespace Engine {

MessageBroker& MessageBroker::Default() {
    static MessageBroker* broker = new MessageBroker();  // lives as long as the process
    return *broker;
}

std::shared_ptr<void> MessageBroker::Find(std::type_index type) const {
    auto it = m_lists.find(type);
    return it == m_lists.end() ? nullptr : it->second;
}

std::shared_ptr<void> MessageBroker::FindOrAdd(std::type_index type, std::shared_ptr<void> (*make)()) {
    auto it = m_lists.find(type);
    // make runs only for a type not seen before, so later receivers share the first one's list.
    if (it == m_lists.end()) {
        it = m_lists.emplace(type, make()).first;
    }
    return it->second;
}

}  // namespace Engine
