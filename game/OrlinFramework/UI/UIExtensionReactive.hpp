#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Event.hpp"
#include "engine/core/Format.hpp"
#include "engine/reactive/Observable.hpp"

namespace Engine {
class Button;
class Component;
class Text;
}  // namespace Engine

namespace OrlinFramework::UI {

// Values the texts can show as they are: numbers, flags and strings.
template <class T>
concept TextFormable = std::constructible_from<Engine::FormatArg, const T&>;

// Wiring of buttons and texts to the game's reactive values.
class UIExtensionReactive {
public:
    // Calls `onClick` on a click of `button`, then ignores its clicks for `skip`
    // seconds of real time (so a frozen game clock does not lock the button). The
    // wiring ends when `component` (normally the page) is destroyed; the returned
    // handle ends it earlier and does nothing once it has ended. Throws
    // std::invalid_argument without a button or an owner.
    static Engine::Connection AddButtonClickListenner(Engine::Button* button, std::function<void()> onClick,
                                                      const Engine::Component* component, float skip = 0.5f);

    // Each value shown as its text form ("{0}": floats with up to 7 significant digits).
    template <TextFormable T>
    static Engine::Subscription SubscribeToRichText(const Engine::IObservable<T>& source,
                                                    Engine::Text* text) {
        return Bind<T>(source, text, [](const T& value) { return Engine::Format("{0}", value); });
    }
    // Each value shown as selector(value).
    template <class T, class Selector>
    requires std::is_invocable_r_v<std::string, Selector&, const T&>
    static Engine::Subscription SubscribeToRichText(const Engine::IObservable<T>& source, Engine::Text* text,
                                                    Selector selector) {
        return Bind<T>(source, text, std::move(selector));
    }
    // Each value filled into a composite format ("{0}", "{0:0.00}" ...). A malformed
    // format throws Engine::FormatError when a value arrives.
    template <TextFormable T>
    static Engine::Subscription SubscribeToRichText(const Engine::IObservable<T>& source, Engine::Text* text,
                                                    std::string_view format) {
        return Bind<T>(source, text, [format = std::string(format)](const T& value) {
            return Engine::Format(format, value);
        });
    }
    // Each value shown as formatFunc(value).
    template <class T>
    static Engine::Subscription SubscribeToRichTextFormat(const Engine::IObservable<T>& source,
                                                          Engine::Text* text,
                                                          std::function<std::string(const T&)> formatFunc) {
        return Bind<T>(source, text, std::move(formatFunc));
    }

private:
    // Sets the text while it exists; throws std::invalid_argument without one.
    static std::function<void(const std::string&)> TextSetter(Engine::Text* text);

    template <class T, class ToText>
    static Engine::Subscription Bind(const Engine::IObservable<T>& source, Engine::Text* text,
                                     ToText toText) {
        return source.Subscribe([show = TextSetter(text), toText = std::move(toText)](
                                    const T& value) mutable { show(toText(value)); });
    }
};

}  // namespace OrlinFramework::UI
