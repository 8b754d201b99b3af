#pragma once

#include <cstdint>

#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/UIParticleMove.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The popup after a right answer ("Game/Prefab/UIGameSuccessPopup"): a celebration with
// the question's cash reward, taken as it is (NextQuestionBtn, shown after 3 s) or
// doubled by a rewarded video (RestartAdsBtn). Either way the reward is credited, the
// question reported as passed, the next question fetched; once the flying red packets
// have landed the popup closes, the next question shows, a doubled reward is toasted and
// the forced-ad rule may show an ad. Only the first take or double counts.
class UIGameSuccessPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Game/Prefab/UIGameSuccessPopup";
    static constexpr const char* kCashIconPath = "Redeem/Prefab/UIParticleItemCash";
    static constexpr int32_t kBurstCount = 15;
    static constexpr int32_t kRewardSource = 2;
    // How long the red packets fly before the next question may show.
    static constexpr double kFlySeconds = 1.5;
    static constexpr double kNextButtonDelay = 3.0;

    Engine::Ref<Engine::Button> NextQuestionBtn;
    Engine::Ref<SDK::Ads::AdsButton> RestartAdsBtn;
    Engine::Ref<Engine::Text> moneytext;
    Engine::Ref<UIParticleMove> move;
    Engine::Ref<Engine::Transform> TopBar;
    Engine::Ref<Engine::Transform> winRoot;
    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Transform> ComboLbl;
    Engine::Ref<Engine::Transform> challenge;
    bool m_NativeShowed = false;
    float m_magnification = 0;
    float m_money = 0;  // fen, as submitted
    bool islock = false;
    Engine::Ref<Engine::Text> coinInfo;
    Engine::Ref<Engine::Text> cashInfo;
    bool showedRv = false;
    Engine::Sequence seq;
    bool redPocketFly = false;
    bool summitState = false;

    static constexpr int32_t DoubleNum() { return 2; }
    // The reward this popup offers, fen (set when it starts).
    int32_t Reward() const { return m_reward; }

    // Take the reward as shown; ignored once locked.
    Engine::Task<> NextQuestionBtnClick(float money);
    // Double the reward after the video; ignored once locked.
    Engine::Task<> RestartAdsBtnClick(float money);
    // Credits m_money, then goes on to the next question (also after a failure).
    Engine::Task<> SumbitCash();
    // Reports the pass, fetches the next question, waits for the red packets, closes,
    // shows the next question, toasts a doubled reward and applies the forced-ad rule.
    Engine::Task<> NextBtnClick();

protected:
    void Awake() override;
    void Start() override;

private:
    void StartCelebration();
    void StopCelebration();
    void ShowComboBanner();
    void ShowChallengeLine();
    void BindBalances();
    void Collect();
    Engine::Task<> OfferNetworkRetry(bool submission);

    int32_t m_reward = 0;
    // NextBtnClick runs once per popup: a retried submission does not report the pass again.
    bool m_nextStarted = false;
    // Set once the server took the pass: a retry after a failed fetch only fetches.
    bool m_passReported = false;
};

void RegisterUIGameSuccessPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
