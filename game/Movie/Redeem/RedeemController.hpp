#pragma once

#include <functional>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/ModuleController.hpp"
#include "game/Movie/Redeem/RewardType.hpp"

namespace Movie::Redeem {

// The reward module: opens the reward popups and makes the floating red-packet bubble.
// Every reward outside the quiz's own answer popups goes through it. It lives for the
// whole run; the entry component starts it with the other modules.
class RedeemController final : public ModuleController<RedeemController> {
public:
    static constexpr const char* kRewardPopupPath = "Redeem/Prefab/UIRewardPopup";
    static constexpr const char* kLotteryRewardPopupPath = "Redeem/Prefab/UILotteryRewardPopup";
    static constexpr const char* kRewardFreePopupPath = "Redeem/Prefab/UIRewardFreePopup";
    static constexpr const char* kRedPocketPath = "Redeem/Prefab/qipao";

    // The texts of the withdraw rule; no screen reads them.
    std::string description_limit_text =
        "我们的提现规则在用户协议第10条b项写明：b."
        "应用中的提现必须满足“邀请3位好友且每位好友的余额均达到50元”的条件才能获得通过";
    std::string dialog_limit_text = "最后一步，邀请3位好友且每位好友的余额均达到50元，即可提现";

    void OnGameStart() override {}

    // A coin or cash reward that the player collects, usually after a rewarded video
    // (doubled by it with DoubleType::Double). `PopupClose` hears true when the reward
    // was collected (and credited on the server), false when the popup was closed
    // without it, and also false when the popup could not open (an error line says why),
    // so that the caller's flow goes on as after a close. Started, not awaited.
    void OpenUIRewardPopup(RewardType type, int rewardNum, std::function<void(bool)> PopupClose, int source,
                           std::string adPlacement, DoubleType doubleType);
    // The prize of the lottery wheel's spin number `spinCount` (1 for the first).
    void OpenUILotteryRewardPopup(int spinCount, RewardType type, int rewardNum, int source,
                                  std::string adPlacement);
    // A cash reward (fen) the caller has already credited; the player only collects it.
    void OpenUIRewardFreePopup(int rewardNum);

    // A new red-packet bubble under `parent`, just below the visible area, as its last
    // child. Fails when the bubble template cannot be loaded; empty when `parent` went
    // away while it loaded.
    Engine::Task<Engine::Ref<Engine::SceneObject>> CreateRedPocketItem(Engine::Transform* parent);

private:
    static Engine::Task<> OpenRewardPopup(Engine::Args args, std::function<void(bool)> PopupClose, int source,
                                          std::string adPlacement);
    // Opens the page and waits for it to close; false when it did not open.
    template <class Page>
    static Engine::Task<bool> OpenAndWaitClose(std::string path, Engine::Args args);
};

}  // namespace Movie::Redeem
