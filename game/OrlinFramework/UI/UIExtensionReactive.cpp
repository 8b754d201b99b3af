/*
 * Turns button clicks into a throttled stream that ends with an owner component, and builds the
 * setters through which reactive values reach a text. Buttons and texts are held by Ref and looked
 * up at use, so one that is already destroyed is skipped. A click wiring can be ended from two
 * sides, the owner's destroy token and the handle given to the caller.
 */
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

#include <memory>
#include <stdexcept>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace OrlinFramework::UI {

namespace {

// The clicks of a button as a stream; ending the subscription disconnects it, also
// after the button is gone.
Engine::Observable<Engine::Unit> Clicks(Engine::Button& button) {
    return Engine::Observable<Engine::Unit>([target = Engine::Ref<Engine::Button>(&button)](
                                                std::function<void(const Engine::Unit&)> onNext) {
        // Looked up when someone subscribes, not when the stream is made; a button gone by then
        // yields an empty subscription and no clicks.
        Engine::Button* b = target.Get();
        if (b == nullptr) {
            return Engine::Subscription();
        }
        Engine::Connection c = b->onClick.Connect([onNext = std::move(onNext)] { onNext(Engine::Unit{}); });
        return Engine::Subscription([c]() mutable { c.Disconnect(); });
    });
}

}  // namespace

Engine::Connection UIExtensionReactive::AddButtonClickListenner(Engine::Button* button,
                                                                std::function<void()> onClick,
                                                                const Engine::Component* component,
                                                                float skip) {
    if (button == nullptr) {
        throw std::invalid_argument("AddButtonClickListenner: no button to wire");
    }
    if (component == nullptr) {
        throw std::invalid_argument("AddButtonClickListenner: no owner for the clicks of " + button->name());
    }
    // With a skip of 0.5, a click at 0.0 s runs onClick, one at 0.3 s is dropped and one at 0.6 s
    // runs again.
    auto wiring = std::make_shared<Engine::Subscription>(
        Clicks(*button).ThrottleFirst(skip).Subscribe([onClick = std::move(onClick)](const Engine::Unit&) {
            if (onClick) {
                onClick();
            }
        }));
    // The owner's destroy token keeps the wiring; the caller gets a handle that can
    // only end it.
    Engine::Subscription owned([wiring] { wiring->Dispose(); });
    owned.AddTo(component);
    // The weak pointer lets a caller keep the handle for long without keeping the wiring alive.
    return Engine::Connection([weak = std::weak_ptr<Engine::Subscription>(wiring)] {
        if (auto w = weak.lock()) {
            w->Dispose();
        }
    });
}

std::function<void(const std::string&)> UIExtensionReactive::TextSetter(Engine::Text* text) {
    // Bind calls this while subscribing, so a missing text fails there and not at the first value.
    if (text == nullptr) {
        throw std::invalid_argument("SubscribeToRichText: no text to show the values in");
    }
    return [target = Engine::Ref<Engine::Text>(text)](const std::string& value) {
        if (Engine::Text* t = target.Get()) {
            t->SetText(value);
        }
    };
}

}  // namespace OrlinFramework::UI
