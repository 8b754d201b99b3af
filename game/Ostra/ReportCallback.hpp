#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"

namespace Ostra {

// The callback a controller hands its reports to: it does nothing until subscribers
// add themselves. Reports arrive on the native side's threads, so adding, removing and
// invoking are safe from any thread. Invoke calls the handlers on the calling thread in
// the order they were added; a handler that throws is logged and the others still run.
// Once Disconnect() returns, that handler is never called again (a call running on
// another thread is waited for; a handler may disconnect itself).
template <class Message>
class ReportCallback {
public:
    using Handler = std::function<void(const Message&)>;

    ReportCallback() : m_state(std::make_shared<State>()) {}
    ReportCallback(const ReportCallback&) = delete;
    ReportCallback& operator=(const ReportCallback&) = delete;

    Engine::Connection Add(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        {
            std::lock_guard lock(m_state->mutex);
            m_state->slots.push_back(slot);
        }
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Engine::Connection([weakState, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) {
                return;
            }
            {
                std::lock_guard call(s->callMutex);
                s->alive = false;
            }
            if (auto state = weakState.lock()) {
                std::lock_guard lock(state->mutex);
                std::erase(state->slots, s);
            }
        });
    }

    void Invoke(const Message& message) const {
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard lock(m_state->mutex);
            snapshot = m_state->slots;
        }
        for (const auto& slot : snapshot) {
            std::lock_guard call(slot->callMutex);
            if (!slot->alive || !slot->handler) {
                continue;
            }
            try {
                slot->handler(message);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("[Ostra] a report handler failed: ") + e.what());
            } catch (...) {
                Engine::Log::Error("[Ostra] a report handler failed");
            }
        }
    }

    size_t Count() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->slots.size();
    }

private:
    struct Slot {
        Handler handler;
        std::recursive_mutex callMutex;  // recursive: a handler may disconnect itself
        bool alive = true;
    };
    struct State {
        mutable std::mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace Ostra
