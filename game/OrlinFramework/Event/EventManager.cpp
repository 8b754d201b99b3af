/*
 * Keeps one table for the whole program, from key to a list of callbacks: registering appends,
 * publishing walks a copy of the list, and removing matches callback identity, so a caller must
 * keep the EventCallback it registered.
 */
#include "game/OrlinFramework/Event/EventManager.hpp"

#include <algorithm>

namespace OrlinFramework::Event {

std::map<std::string, std::vector<EventCallback>>& EventManager::m_EventDics() {
    static std::map<std::string, std::vector<EventCallback>> events;
    return events;
}

void EventManager::RegisterEvent(const std::string& eventKey, const EventCallback& onRecieve) {
    m_EventDics()[eventKey].push_back(onRecieve);
}

void EventManager::PublishEvent(const std::string& eventKey,
                                std::optional<std::vector<std::any>> parameters) {
    auto it = m_EventDics().find(eventKey);
    if (it == m_EventDics().end() || it->second.empty()) {
        return;
    }
    const std::vector<EventCallback> chain = it->second;  // callbacks may change the chain
    const EventArgs e{std::move(parameters)};
    // A callback that throws ends the loop: the later ones are not called and the exception
    // reaches the publisher.
    for (const EventCallback& callback : chain) {
        callback(e);
    }
}

void EventManager::RemoveEvent(const std::string& eventKey, const EventCallback& onRecieve) {
    auto it = m_EventDics().find(eventKey);
    if (it == m_EventDics().end()) {
        return;
    }
    auto& chain = it->second;
    auto last = std::find(chain.rbegin(), chain.rend(), onRecieve);
    if (last != chain.rend()) {
        // A reverse iterator's base() lies one element further on, hence the std::next: in {A, B,
        // A} the last A gives base() == end(), and stepping first gives index 2.
        chain.erase(std::next(last).base());
    }
}

}  // namespace OrlinFramework::Event
