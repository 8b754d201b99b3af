#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/reactive/fwd.hpp"
#include "engine/task/Cancellation.hpp"

namespace Engine {

// One subscription to an observable. Move-only; it ends when destroyed or Dispose()d,
// so keep it, or hand it to an owner with AddTo. Disposing is idempotent and safe
// after the observable itself is gone.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : m_dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : m_dispose(std::move(other.m_dispose)) {
        other.m_dispose = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose();
    bool IsDisposed() const noexcept { return !m_dispose; }

    // Ends the subscription when the owner is destroyed (its DestroyToken is cancelled).
    template <DestroyTokenOwner Owner>
    void AddTo(const Owner& owner) {
        AddTo(CancellationToken(owner.DestroyToken()));
    }
    template <DestroyTokenOwner Owner>
    void AddTo(const Owner* owner) {
        AddTo(CancellationToken(owner->DestroyToken()));
    }
    // Ends it when `token` is cancelled (at once if it already is). A token that can
    // never be cancelled keeps the subscription for the rest of the process.
    void AddTo(const CancellationToken& token);
    void AddTo(CompositeDisposable& bag);

private:
    std::function<void()> m_dispose;
};

// A bag of subscriptions that end together: on Clear(), Dispose() or destruction.
// After Dispose(), whatever is added ends at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Subscription subscription);
    void Clear();
    void Dispose();
    size_t Count() const noexcept { return m_items.size(); }
    bool IsDisposed() const noexcept { return m_disposed; }

private:
    std::vector<Subscription> m_items;
    bool m_disposed = false;
};

}  // namespace Engine
