#pragma once

// Internal to engine/reactive: the subscriber list behind Subject and ReactiveProperty.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/Subscription.hpp"

namespace Engine::detail {

// Logs a handler's exception; the other handlers still run.
void ReportHandlerError(std::exception_ptr error) noexcept;

// Handlers run in subscription order. One added during an emit is not called by that
// emit; one removed during an emit is not called after its removal. Handlers live in a
// deque so that adding during an emit never moves the one that is running.
template <class T>
class HandlerList {
public:
    using Handler = std::function<void(const T&)>;

    static Subscription Add(const std::shared_ptr<HandlerList>& list, Handler handler) {
        if (!handler) {
            return {};
        }
        const uint64_t id = list->m_nextId++;
        list->m_entries.push_back(Entry{id, std::move(handler), true});
        std::weak_ptr<HandlerList> weak = list;
        return Subscription([weak, id] {
            if (auto alive = weak.lock()) {
                alive->Remove(id);
            }
        });
    }

    // Adds the handler and calls it at once with `current` (a property's subscription).
    static Subscription AddAndDeliver(const std::shared_ptr<HandlerList>& list, Handler handler, const T& current) {
        Subscription subscription = Add(list, std::move(handler));
        if (subscription.IsDisposed()) {
            return subscription;
        }
        HandlerList& self = *list;
        ++self.m_emitting;  // keeps the entry where it is even if the handler unsubscribes
        Entry& entry = self.m_entries.back();
        try {
            entry.handler(current);
        } catch (...) {
            ReportHandlerError(std::current_exception());
        }
        if (--self.m_emitting == 0 && self.m_dead > 0) {
            self.Compact();
        }
        return subscription;
    }

    void Emit(const T& value) {
        const size_t count = m_entries.size();
        ++m_emitting;
        for (size_t i = 0; i < count; ++i) {
            if (!m_entries[i].alive) {
                continue;
            }
            try {
                m_entries[i].handler(value);
            } catch (...) {
                ReportHandlerError(std::current_exception());
            }
        }
        if (--m_emitting == 0 && m_dead > 0) {
            Compact();
        }
    }

    size_t Count() const noexcept { return m_entries.size() - m_dead; }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    void Remove(uint64_t id) {
        for (Entry& entry : m_entries) {
            if (entry.id == id && entry.alive) {
                entry.alive = false;
                ++m_dead;
                break;
            }
        }
        if (m_emitting == 0) {
            Compact();
        }
    }
    void Compact() {
        std::erase_if(m_entries, [](const Entry& e) { return !e.alive; });
        m_dead = 0;
    }

    std::deque<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_emitting = 0;
    size_t m_dead = 0;
};

}  // namespace Engine::detail
