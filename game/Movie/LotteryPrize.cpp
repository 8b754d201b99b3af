#include "game/Movie/LotteryPrize.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie {
namespace {

constexpr const char* kPopupPath = "Redeem/Prefab/UILotteryRewardPopup";
constexpr int32_t kSource = 4;
constexpr const char* kAdPlacement = "ad_common";

// The popup's reward kinds: coins 0, cash 1, withdraw chance 2.
int32_t PopupType(int32_t serverRewardType) {
    switch (serverRewardType) {
        case 1:
            return 1;
        case 2:
            return 0;
        case 3:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

bool OpenLotteryPrize(int32_t serverRewardType, int32_t amount, int32_t spinCount) {
    const int32_t type = PopupType(serverRewardType);
    if (type < 0) {
        Engine::Log::Warning("Lottery: no prize popup for reward type " + std::to_string(serverRewardType));
        return false;
    }
    try {
        OrlinFramework::UI::RequireUIManager().OpenUIAsyncForget(
            kPopupPath, {spinCount, type, amount, kSource, std::string(kAdPlacement)});
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Lottery: the prize popup did not open: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace Movie
