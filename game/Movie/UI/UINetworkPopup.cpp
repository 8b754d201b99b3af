#include "game/Movie/UI/UINetworkPopup.hpp"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI {

using OrlinFramework::UI::UIExtensionReactive;

UINetworkPopup::ReTryDelegate& UINetworkPopup::ReTryDelegate::operator+=(Step step) {
    if (step) {
        m_steps.push_back(std::move(step));
    }
    return *this;
}

void UINetworkPopup::ReTryDelegate::Invoke() const {
    // A copy: a step may open another network popup or add to this one while it starts.
    const std::vector<Step> steps = m_steps;
    for (const Step& step : steps) {
        try {
            step().Forget();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("UINetworkPopup: the retried step failed to start: ") + e.what());
        }
    }
}

void UINetworkPopup::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* button = reTryBtn.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            button, [this] { ReTry(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UINetworkPopup: the template has no reTryBtn; the failed step cannot be retried");
    }
    if (Engine::Button* button = closeBtn.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            button, [this] { Quit(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UINetworkPopup: the template has no closeBtn");
    }
}

void UINetworkPopup::Start() {
    UIBasePage::Start();
    Engine::Log::Error("start");
}

void UINetworkPopup::ReTry() {
    // Taken out first: the steps run on after this page is gone, and a second retry of
    // the same popup (it is closed, but clicks may still be queued) has nothing to run.
    const ReTryDelegate steps = std::exchange(reTryDelegate, ReTryDelegate());
    steps.Invoke();
    Close();
}

void UINetworkPopup::Quit() {
    Engine::Log::Info("UINetworkPopup: the player closed the network popup; quitting");
    Engine::Application::Quit();
}

void RegisterUINetworkPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UINetworkPopup>("Movie.UI.UINetworkPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("closeBtn", &UINetworkPopup::closeBtn)
        .Field("reTryBtn", &UINetworkPopup::reTryBtn);
}

}  // namespace Movie::UI
