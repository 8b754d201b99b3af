/*
 * Registers the reward module's components in one call, so scenes and templates can create them by
 * name; the controller is registered here directly, while the popups, ad area and bubble each
 * bring their own registration function.
 */
#include "game/Movie/Redeem/RedeemComponents.hpp"

#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"
#include "game/Movie/Redeem/UIPopupAdsArea.hpp"
#include "game/Movie/Redeem/UIRedpacketItem.hpp"
#include "game/Movie/Redeem/UIRewardFreePopup.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"

namespace Movie::Redeem {

void RegisterRedeemComponents(Engine::ComponentRegistry& registry) {
    registry.Register<RedeemController>("Movie.Redeem.RedeemController");
    RegisterUIRewardPopup(registry);
    RegisterUIRewardFreePopup(registry);
    RegisterUILotteryRewardPopup(registry);
    RegisterUIPopupAdsArea(registry);
    RegisterUIRedpacketItem(registry);
}

}  // namespace Movie::Redeem
