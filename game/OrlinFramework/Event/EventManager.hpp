#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/OrlinFramework/Event/EventArgs.hpp"

namespace OrlinFramework::Event {

// A callback with an identity, so that it can be removed again: copies are the same
// callback, two callbacks made from the same function are not.
class EventCallback {
public:
    EventCallback(std::function<void(const EventArgs&)> fn)  // NOLINT: implicit, like a delegate
        : m_fn(std::make_shared<const std::function<void(const EventArgs&)>>(std::move(fn))) {}
    void operator()(const EventArgs& e) const { (*m_fn)(e); }
    bool operator==(const EventCallback& other) const { return m_fn == other.m_fn; }

private:
    std::shared_ptr<const std::function<void(const EventArgs&)>> m_fn;
};

// A publish/subscribe hub keyed by strings. Main thread only. Keys stay known once
// registered, even when their last callback is removed.
class EventManager {
public:
    static void RegisterEvent(const std::string& eventKey, const EventCallback& onRecieve);
    // Calls the key's callbacks in registration order. Callbacks added or removed by a
    // callback take effect from the next publish.
    static void PublishEvent(const std::string& eventKey, std::optional<std::vector<std::any>> parameters);
    // Removes the last registration of the callback; an unknown key or callback is ignored.
    static void RemoveEvent(const std::string& eventKey, const EventCallback& onRecieve);

private:
    static std::map<std::string, std::vector<EventCallback>>& m_EventDics();
};

}  // namespace OrlinFramework::Event
