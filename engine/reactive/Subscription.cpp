#include "engine/reactive/Subscription.hpp"

#include <memory>
#include <mutex>

namespace Engine {
namespace {
// Subscriptions tied to a token that never cancels: they last as long as the process.
struct Everlasting {
    std::mutex mutex;
    std::vector<std::shared_ptr<Subscription>> items;
};
Everlasting& Forever() {
    static Everlasting* forever = new Everlasting();  // reachable to the end, never torn down
    return *forever;
}
}  // namespace

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_dispose = std::move(other.m_dispose);
        other.m_dispose = nullptr;
    }
    return *this;
}

void Subscription::Dispose() {
    if (m_dispose) {
        auto dispose = std::move(m_dispose);
        m_dispose = nullptr;
        dispose();
    }
}

void Subscription::AddTo(const CancellationToken& token) {
    if (token.IsCancellationRequested()) {
        Dispose();
        return;
    }
    auto held = std::make_shared<Subscription>(std::move(*this));
    if (!token.CanBeCanceled()) {
        Everlasting& forever = Forever();
        std::lock_guard lock(forever.mutex);
        forever.items.push_back(std::move(held));
        return;
    }
    // The token's state owns the subscription: it ends on cancellation, or when the
    // state goes away with the last token of a source that was never cancelled.
    // FIXME: a subscription that ends earlier (its subject died) leaves its small entry
    // in the token's list until the owner goes; long-lived owners that subscribe to
    // many short-lived subjects grow that list.
    token.Register([held] { held->Dispose(); }).Release();
}

void Subscription::AddTo(CompositeDisposable& bag) {
    bag.Add(std::move(*this));
}

void CompositeDisposable::Add(Subscription subscription) {
    if (m_disposed) {
        subscription.Dispose();
        return;
    }
    if (!subscription.IsDisposed()) {
        m_items.push_back(std::move(subscription));
    }
}

void CompositeDisposable::Clear() {
    std::vector<Subscription> items;
    items.swap(m_items);  // a disposal may add to the bag again
    for (Subscription& item : items) {
        item.Dispose();
    }
}

void CompositeDisposable::Dispose() {
    m_disposed = true;
    Clear();
}

}  // namespace Engine
