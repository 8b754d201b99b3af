/*
 * Turns the server's prize for a wheel spin into a reward popup: the numeric reward type is mapped
 * first, then the reward controller is asked to open the popup. Either step can fail, which is
 * logged and returned as false before anything opens.
 */
#include "game/Movie/LotteryPrize.hpp"

#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Redeem/RewardType.hpp"

namespace Movie {
namespace {

constexpr const char* kAdPlacement = "ad_common";

std::optional<Redeem::RewardType> PopupType(int32_t serverRewardType) {
    switch (serverRewardType) {
        case 1:
            return Redeem::RewardType::Cash;
        case 2:
            return Redeem::RewardType::Coin;
        case 3:
            return Redeem::RewardType::Draw;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool OpenLotteryPrize(int32_t serverRewardType, int32_t amount, int32_t spinCount) {
    const std::optional<Redeem::RewardType> type = PopupType(serverRewardType);
    if (!type) {
        Engine::Log::Warning("Lottery: no prize popup for reward type " + std::to_string(serverRewardType));
        return false;
    }
    Redeem::RedeemController* controller = Redeem::RedeemController::Instance();
    if (controller == nullptr) {
        Engine::Log::Error("Lottery: no reward module to show the prize");
        return false;
    }
    controller->OpenUILotteryRewardPopup(spinCount, *type, amount, Redeem::RewardSource::Lottery,
                                         kAdPlacement);
    // True means the popup was requested, not that it is on screen: the controller starts the
    // opening without waiting for it.
    return true;
}

}  // namespace Movie
