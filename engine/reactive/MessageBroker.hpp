#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/reactive/Observable.hpp"
#include "engine/reactive/detail/HandlerList.hpp"

namespace Engine {

// Publish a value of type T; every receiver of T gets it, in subscription order.
// Types are told apart exactly (a derived type is not received as its base). Main
// thread only.
class MessageBroker {
public:
    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        if (auto handlers = std::static_pointer_cast<detail::HandlerList<T>>(Find(typeid(T)))) {
            handlers->Emit(message);
        }
    }
    template <class T>
    Observable<T> Receive() {
        auto handlers = std::static_pointer_cast<detail::HandlerList<T>>(FindOrAdd(
            typeid(T), [] { return std::shared_ptr<void>(std::make_shared<detail::HandlerList<T>>()); }));
        return Observable<T>([handlers](std::function<void(const T&)> onNext) {
            return detail::HandlerList<T>::Add(handlers, std::move(onNext));
        });
    }

private:
    std::shared_ptr<void> Find(std::type_index type) const;
    std::shared_ptr<void> FindOrAdd(std::type_index type, std::shared_ptr<void> (*make)());

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_lists;
};

}  // namespace Engine
