#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task/fwd.hpp"

namespace Engine {

// Thrown by an awaited operation whose token was cancelled. Flows that end this way
// are not reported as unobserved errors: it is the normal end of work whose owner left.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
struct CancellationState;
}

// Keeps one callback registered with a token. Destroying (or Unregister()-ing) it
// removes the callback; if the callback is running on another thread at that moment,
// it waits for it to return, so no callback runs after the registration is gone.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void Unregister();
    // Leaves the callback registered for as long as the token's state lives.
    void Release() noexcept;
    bool IsRegistered() const noexcept { return m_state != nullptr; }

private:
    friend class CancellationToken;
    CancellationRegistration(std::shared_ptr<detail::CancellationState> state, uint64_t id);
    std::shared_ptr<detail::CancellationState> m_state;
    uint64_t m_id = 0;
};

// A view of a cancellation source. Cheap to copy. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const noexcept { return m_state != nullptr; }
    bool IsCancellationRequested() const noexcept;
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Calls `callback` once when the source is cancelled, on the cancelling thread.
    // If it already is, the callback runs now and the registration is empty.
    CancellationRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
        return a.m_state == b.m_state;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : m_state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> m_state;
};

// Owns the right to cancel. Move-only; destroying a source does not cancel it.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource() = default;

    // A source that is also cancelled as soon as any of `tokens` is.
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);

    // Runs the registered callbacks once, in registration order, on this thread. A
    // callback that throws is logged; the others still run. Later calls do nothing.
    void Cancel();
    bool IsCancellationRequested() const noexcept;
    CancellationToken Token() const { return CancellationToken(m_state); }

private:
    std::shared_ptr<detail::CancellationState> m_state;
    std::vector<CancellationRegistration> m_links;
};

// Anything that ends with a token: the scene graph's objects and components hand out
// a token that is cancelled when they are destroyed. Subscriptions and tweens tie
// themselves to such an owner through it.
template <class T>
concept DestroyTokenOwner = requires(const T& owner) {
    { owner.DestroyToken() } -> std::convertible_to<CancellationToken>;
};

}  // namespace Engine
