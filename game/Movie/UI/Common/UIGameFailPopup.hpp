#pragma once

#include <functional>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The popup after a wrong answer ("Game/Prefab/UIGameFailPopup"): a rewarded video buys a
// retry of the same question (RestartAdsBtn → OnRestartAction), the close button (shown
// after 3 s) moves on to the next question (forced-ad rule, then OnCloseAction). The
// caller sets both actions once the page is open.
class UIGameFailPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Game/Prefab/UIGameFailPopup";
    static constexpr double kCloseButtonDelay = 3.0;
    static constexpr const char* kChanceReached = "恭喜获得提现机会，快去提现吧";
    static constexpr const char* kChanceAhead = "继续答对{0}道题，可以提现哦";

    Engine::Ref<Engine::Transform> MainContent;
    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<SDK::Ads::AdsButton> RestartAdsBtn;
    std::function<void()> OnRestartAction;
    std::function<void()> OnCloseAction;
    Engine::Ref<Engine::Text> msgLbl;
    Engine::Ref<Engine::Text> tipLbl;
    bool m_NativeShowed = false;

    void OnCreate(const Engine::Args& objects) override;
    // The close button: the forced-ad rule above question count 5, then OnCloseAction,
    // then the popup closes.
    void OnCloseBtnClick();

protected:
    void Awake() override;

private:
    void OnRetryEarned();
};

void RegisterUIGameFailPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
