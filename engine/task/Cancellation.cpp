/*
 * Runs callbacks when a source is cancelled. Sources, tokens and registrations share one state:
 * Register stores a callback under a rising id, CancelState sets the flag and drains the map in id
 * order, and Unregister erases an entry or waits for the one now running. The mutex guards the map
 * and the running marks, but callbacks are called and destroyed with it released, so they may call
 * back into this code.
 */
#include "engine/task/Cancellation.hpp"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.hpp"

namespace Engine {
namespace detail {

struct CancellationState {
    std::mutex mutex;
    std::condition_variable idle;
    std::atomic<bool> canceled{false};
    std::map<uint64_t, std::function<void()>> callbacks;  // ordered by id = registration order
    uint64_t nextId = 1;
    // 0 means that no callback is running, which works because nextId starts at 1.
    uint64_t runningId = 0;
    std::thread::id runningThread;
};

namespace {
void CancelState(CancellationState& s) {
    {
        std::lock_guard lock(s.mutex);
        // Set under the mutex Register holds while testing the flag, so a callback is either in
        // the map before the drain or run by Register itself. A second or nested Cancel leaves
        // here without waiting for the drain.
        if (s.canceled.exchange(true)) {
            return;
        }
    }
    for (;;) {
        std::function<void()> callback;
        {
            std::lock_guard lock(s.mutex);
            if (s.callbacks.empty()) {
                break;
            }
            // Looked up afresh each turn, since a callback may have unregistered others while the
            // lock was free.
            auto it = s.callbacks.begin();
            s.runningId = it->first;
            s.runningThread = std::this_thread::get_id();
            callback = std::move(it->second);
            s.callbacks.erase(it);
        }
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Unknown exception in a cancellation callback");
        }
        callback = nullptr;  // destroyed outside the lock: it may own things that unregister
        {
            std::lock_guard lock(s.mutex);
            // Cleared after the function object is destroyed, so an Unregister waiting on another
            // thread outlasts that too.
            s.runningId = 0;
        }
        s.idle.notify_all();
    }
}
}  // namespace
}  // namespace detail

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state,
                                                   uint64_t id)
    : m_state(std::move(state)), m_id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        m_state = std::move(other.m_state);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() {
    Unregister();
}

void CancellationRegistration::Unregister() {
    auto state = std::move(m_state);
    m_state = nullptr;
    if (!state) {
        return;
    }
    // Declared ahead of the lock so that it is destroyed after the unlock; its captures may
    // unregister in turn.
    std::function<void()> doomed;
    {
        std::unique_lock lock(state->mutex);
        auto it = state->callbacks.find(m_id);
        if (it != state->callbacks.end()) {
            doomed = std::move(it->second);
            state->callbacks.erase(it);
        } else if (state->runningId == m_id && state->runningThread != std::this_thread::get_id()) {
            const uint64_t id = m_id;
            state->idle.wait(lock, [&] { return state->runningId != id; });
        }
    }
    m_id = 0;
}

void CancellationRegistration::Release() noexcept {
    m_state = nullptr;
    m_id = 0;
}

bool CancellationToken::IsCancellationRequested() const noexcept {
    return m_state && m_state->canceled.load(std::memory_order_acquire);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!m_state || !callback) {
        return {};
    }
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->canceled.load()) {
            const uint64_t id = m_state->nextId++;
            m_state->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(m_state, id);
        }
    }
    // Outside the lock, so the callback may use this token; what it throws reaches the caller of
    // Register.
    callback();
    return {};
}

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource linked;
    // Weak, so that a long-lived token does not keep the linked state alive through its callback.
    std::weak_ptr<detail::CancellationState> weak = linked.m_state;
    for (const CancellationToken& token : tokens) {
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) {
                detail::CancelState(*state);
            }
        });
        // Default tokens and already cancelled ones give an empty registration, with nothing to
        // keep.
        if (registration.IsRegistered()) {
            linked.m_links.push_back(std::move(registration));
        }
    }
    return linked;
}

void CancellationTokenSource::Cancel() {
    if (m_state) {
        detail::CancelState(*m_state);
    }
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return m_state && m_state->canceled.load(std::memory_order_acquire);
}

}  // namespace Engine
