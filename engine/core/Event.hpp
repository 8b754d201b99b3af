#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A handle to one subscription of an Event. Copyable; Disconnect() is idempotent and
// safe after the event itself is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
    void Disconnect() {
        if (m_disconnect) {
            auto fn = std::move(m_disconnect);
            m_disconnect = nullptr;
            fn();
        }
    }
    bool IsEmpty() const { return !m_disconnect; }

private:
    std::function<void()> m_disconnect;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_connection(std::move(c)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&&) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            m_connection.Disconnect();
            m_connection = std::move(other.m_connection);
            other.m_connection = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_connection.Disconnect(); }
    void Disconnect() { m_connection.Disconnect(); }
    Connection Release() {
        Connection c = std::move(m_connection);
        m_connection = Connection();
        return c;
    }

private:
    Connection m_connection;
};

// A multicast callback list (the game's events and delegates). Handlers connected
// during an emit are not called by that emit; handlers disconnected during an emit
// are not called after their disconnection. A handler's exception goes to the emitter.
// Main-thread only, like the game code.
template <class... Args>
class Event {
public:
    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A handler that destroys the event mid-emit: the handlers after it do not run.
    ~Event() { DisconnectAll(); }

    Connection Connect(std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        m_state->slots.push_back(slot);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakState, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) {
                return;
            }
            s->alive = false;
            if (auto state = weakState.lock()) {
                state->Remove(s.get());
            }
        });
    }

    // Calls every connected handler in connection order.
    void Emit(Args... args) const {
        auto snapshot = m_state->slots;  // handlers may change the list while we walk it
        for (const auto& slot : snapshot) {
            if (slot->alive) {
                slot->handler(args...);
            }
        }
    }
    void operator()(Args... args) const { Emit(std::forward<Args>(args)...); }

    void DisconnectAll() {
        for (auto& slot : m_state->slots) {
            slot->alive = false;
        }
        m_state->slots.clear();
    }
    size_t Count() const { return m_state->slots.size(); }
    bool Empty() const { return m_state->slots.empty(); }

private:
    struct Slot {
        std::function<void(Args...)> handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        void Remove(const Slot* s) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->get() == s) {
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> m_state;
};

}  // namespace Engine
