#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/reactive/Observable.hpp"
#include "engine/reactive/detail/HandlerList.hpp"

namespace Engine {

// A value that several screens watch. Subscribing delivers the current value at once,
// then every change; assigning a value equal to the current one notifies nobody
// (types without == notify on every assignment). Main thread only.
template <class T>
class ReactiveProperty final : public IObservable<T> {
public:
    using typename IObservable<T>::Handler;
    using typename IObservable<T>::SubscribeFn;

    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : m_state(std::make_shared<State>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const noexcept { return m_state->value; }
    void SetValue(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (m_state->value == value) {
                return;
            }
        }
        SetValueAndForceNotify(std::move(value));
    }
    // Notifies even when the value did not change.
    void SetValueAndForceNotify(T value) {
        auto keep = m_state;  // a handler may destroy the property
        keep->value = std::move(value);
        const T notified = keep->value;  // handlers may assign again while we notify
        keep->handlers->Emit(notified);
    }

    Subscription Subscribe(Handler onNext) const override { return Add(m_state, std::move(onNext)); }
    SubscribeFn Source() const override {
        return [weak = std::weak_ptr<State>(m_state)](Handler onNext) {
            auto state = weak.lock();
            return state ? Add(state, std::move(onNext)) : Subscription();
        };
    }
    bool HasObservers() const noexcept { return m_state->handlers->Count() > 0; }

private:
    struct State {
        explicit State(T initial)
            : value(std::move(initial)), handlers(std::make_shared<detail::HandlerList<T>>()) {}
        T value;
        std::shared_ptr<detail::HandlerList<T>> handlers;
    };
    static Subscription Add(const std::shared_ptr<State>& state, Handler onNext) {
        const T current = state->value;  // the handler may assign while it hears it
        return detail::HandlerList<T>::AddAndDeliver(state->handlers, std::move(onNext), current);
    }
    std::shared_ptr<State> m_state;
};

}  // namespace Engine
