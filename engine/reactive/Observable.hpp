#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/reactive/Subscription.hpp"
#include "engine/reactive/fwd.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/Task.hpp"

namespace Engine {

// The value of a stream that only says "it happened" (a click, a tick).
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

// A stream of values of T. Subscribing returns the Subscription that ends it; the
// operators build new streams that subscribe upstream when they are subscribed to
// and stay usable after the object they were built from is gone.
template <class T>
class IObservable {
public:
    using Handler = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Handler)>;

    virtual ~IObservable() = default;
    virtual Subscription Subscribe(Handler onNext) const = 0;
    // How to subscribe to this stream, valid even after this object is destroyed (a
    // subscription made then is simply empty).
    virtual SubscribeFn Source() const = 0;

    Observable<T> AsObservable() const;
    template <class F>
    Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Select(F selector) const;
    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // Drops the first `count` values of each subscription.
    Observable<T> Skip(int count) const;
    // Delivers each value `frames` frames later, in the frame-update phase; disposing
    // the subscription drops what is still on its way.
    Observable<T> DelayFrame(int frames) const;
    // Passes a value, then drops values until `seconds` of real time have passed
    // (Time::realtimeSinceStartup, so it also works while game time is frozen).
    Observable<T> ThrottleFirst(double seconds) const;
};

template <class T>
class Observable final : public IObservable<T> {
public:
    using typename IObservable<T>::Handler;
    using typename IObservable<T>::SubscribeFn;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : m_subscribe(std::move(subscribe)) {}

    Subscription Subscribe(Handler onNext) const override {
        return m_subscribe ? m_subscribe(std::move(onNext)) : Subscription();
    }
    SubscribeFn Source() const override { return m_subscribe; }

private:
    SubscribeFn m_subscribe;
};

namespace detail {
template <class T>
Task<> DeliverAfterFrames(std::function<void(const T&)> handler, T value, int frames,
                          CancellationToken token) {
    co_await Engine::DelayFrame(frames, std::move(token));
    handler(value);
}
}  // namespace detail

template <class T>
Observable<T> IObservable<T>::AsObservable() const {
    return Observable<T>(Source());
}

template <class T>
template <class F>
Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> IObservable<T>::Select(F selector) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return Observable<U>([source = Source(), selector](std::function<void(const U&)> onNext) mutable {
        if (!source) {
            return Subscription();
        }
        return source(
            [selector, onNext = std::move(onNext)](const T& value) mutable { onNext(selector(value)); });
    });
}

template <class T>
Observable<T> IObservable<T>::Where(std::function<bool(const T&)> predicate) const {
    return Observable<T>([source = Source(), predicate](Handler onNext) {
        if (!source) {
            return Subscription();
        }
        return source([predicate, onNext = std::move(onNext)](const T& value) {
            if (predicate(value)) {
                onNext(value);
            }
        });
    });
}

template <class T>
Observable<T> IObservable<T>::Skip(int count) const {
    return Observable<T>([source = Source(), count](Handler onNext) {
        if (!source) {
            return Subscription();
        }
        return source([remaining = count, onNext = std::move(onNext)](const T& value) mutable {
            if (remaining > 0) {
                --remaining;
                return;
            }
            onNext(value);
        });
    });
}

template <class T>
Observable<T> IObservable<T>::DelayFrame(int frames) const {
    return Observable<T>([source = Source(), frames](Handler onNext) {
        if (!source) {
            return Subscription();
        }
        auto stop = std::make_shared<CancellationTokenSource>();
        auto upstream = std::make_shared<Subscription>(source([stop, frames, onNext](const T& value) {
            detail::DeliverAfterFrames<T>(onNext, value, frames, stop->Token()).Forget();
        }));
        return Subscription([stop, upstream] {
            upstream->Dispose();
            stop->Cancel();
        });
    });
}

template <class T>
Observable<T> IObservable<T>::ThrottleFirst(double seconds) const {
    return Observable<T>([source = Source(), seconds](Handler onNext) {
        if (!source) {
            return Subscription();
        }
        return source([seconds, last = -std::numeric_limits<double>::infinity(),
                       onNext = std::move(onNext)](const T& value) mutable {
            const double now = Time::realtimeSinceStartup();
            // A tiny tolerance: real-time readings are sums of float steps in tests.
            if (now - last + 1e-9 < seconds) {
                return;
            }
            last = now;
            onNext(value);
        });
    });
}

}  // namespace Engine
