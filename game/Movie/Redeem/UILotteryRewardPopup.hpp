#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Redeem/RewardType.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

// The prize popup of the lottery wheel ("Redeem/Prefab/UILotteryRewardPopup"). The spin
// has already credited the prize: the popup only shows it. The prizes of the first two
// spins are taken with a plain tap; from the third spin on the button plays a rewarded
// video first. A withdraw chance (Draw) shows the withdraw button instead, which asks for
// a bound WeChat account before it closes.
//
// Arguments: [int spinCount (1 for the first spin), RewardType, int amount (coins or fen),
// int source, std::string adPlacement].
class UILotteryRewardPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kBindWindowPath = "WithDraw/LinkWeChat/LinkWeChatWindow";
    // Spins up to this number collect without a video.
    static constexpr int kFreeSpins = 2;

    // From the template.
    Engine::Ref<Engine::Transform> MainContent;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Movie::SDK::Ads::AdsButton> AdsButton;
    Engine::Ref<Engine::Button> DrawButton;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> numText;
    std::shared_ptr<Engine::Sprite> CoinIcon;
    std::shared_ptr<Engine::Sprite> CashIcon;

    std::string nativePlacement = "ad_native";
    RewardType curType = RewardType::Coin;
    int32_t rewardNum = 0;
    int32_t sourceId = 0;
    std::string adPlacement;
    int32_t spinCount = 0;
    bool m_NativeShowed = false;

    // Fails (and the page closes again) when the arguments are not the five above.
    void OnCreate(const Engine::Args& objects) override;
    void OnCloseClick();
    // The ad button's reward (at once for the free spins).
    void OnAdRewarded();
    // The withdraw button of a Draw prize.
    void OnClickWithDraw();

protected:
    void Awake() override;
    void Update() override;

private:
    void InitStatus();
    // Hides the close button and takes the taps off the popup's buttons, or gives them back.
    void SetButtonsEnabled(bool enabled);
    static Engine::Task<> WithDraw(Engine::Ref<UILotteryRewardPopup> self);

    bool m_Drawing = false;
};

void RegisterUILotteryRewardPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
