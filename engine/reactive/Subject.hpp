#pragma once

#include <memory>

#include "engine/reactive/Observable.hpp"
#include "engine/reactive/detail/HandlerList.hpp"

namespace Engine {

// Pushes values to its subscribers, in subscription order, on the calling thread
// (main thread only, like the game code). A handler that throws is logged and the
// others still get the value. Destroying the subject ends its subscriptions.
template <class T>
class Subject final : public IObservable<T> {
public:
    using typename IObservable<T>::Handler;
    using typename IObservable<T>::SubscribeFn;

    Subject() : m_handlers(std::make_shared<detail::HandlerList<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) const {
        auto keep = m_handlers;  // a handler may destroy the subject
        keep->Emit(value);
    }
    Subscription Subscribe(Handler onNext) const override {
        return detail::HandlerList<T>::Add(m_handlers, std::move(onNext));
    }
    SubscribeFn Source() const override {
        return [weak = std::weak_ptr<detail::HandlerList<T>>(m_handlers)](Handler onNext) {
            auto handlers = weak.lock();
            return handlers ? detail::HandlerList<T>::Add(handlers, std::move(onNext)) : Subscription();
        };
    }
    bool HasObservers() const noexcept { return m_handlers->Count() > 0; }

private:
    std::shared_ptr<detail::HandlerList<T>> m_handlers;
};

}  // namespace Engine
