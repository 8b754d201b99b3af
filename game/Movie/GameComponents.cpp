/*
 * Fills the component registry with the game's component classes, in one straight run of calls
 * with no condition and no early return. GameStarter and EmptyScene are registered here directly;
 * the others go through a register function declared with their own module, some of which cover a
 * whole group of classes. Such a function can also name the base class and the fields that a scene
 * file may fill in, as RegisterLottery and RegisterLoadingCurtain do.
 */
#include "game/Movie/GameComponents.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/Config/CardItem.hpp"
#include "game/Config/ExchangeWindow.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Config/UIParticleMove.hpp"
#include "game/Config/WithdrawAccountStatus.hpp"
#include "game/Config/WithdrawDescription.hpp"
#include "game/Config/WithdrawNextChance.hpp"
#include "game/Movie/BaiChuanButton.hpp"
#include "game/Movie/Draw/CardScratcher.hpp"
#include "game/Movie/Draw/ScratchPage.hpp"
#include "game/Movie/EmptyScene.hpp"
#include "game/Movie/GameStarter.hpp"
#include "game/Movie/LoadingCurtain.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/Redeem/RedeemComponents.hpp"
#include "game/Movie/Redeem/RegularWithdraw.hpp"
#include "game/Movie/Redeem/UIWithDrawItem.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/UI/ChangeBGToggle.hpp"
#include "game/Movie/UI/ClockIn/ClockInComponents.hpp"
#include "game/Movie/UI/Common/RoundResultPages.hpp"
#include "game/Movie/UI/Common/UIBindPopup.hpp"
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"
#include "game/Movie/UI/Common/UIRemindPopup.hpp"
#include "game/Movie/UI/Common/UISettingPopup.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/UI/Leaderboard/LeaderboardComponents.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UIBlock.hpp"
#include "game/Movie/UILoading.hpp"
#include "game/Movie/UIView/DrawView.hpp"
#include "game/Movie/UIView/MeView.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/UIView/TaskView.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawChance.hpp"
#include "game/OrlinFramework/UI/FrameworkComponents.hpp"
#include "game/OrlinFramework/UI/WidgetComponents.hpp"
#include "game/Pellam/FloatAdController.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"

namespace Movie {

// The registry is only borrowed for the calls. Unqualified and partly qualified names here are
// looked up in Movie first and then in the global namespace, so a new register function has to be
// declared in one of the two.
void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    // The framework's widgets and pages go in ahead of the game's own classes, some of which build
    // on them: Lottery, for one, names UIBasePage as its base.
    OrlinFramework::UI::RegisterWidgetComponents(registry);
    OrlinFramework::UI::RegisterFrameworkComponents(registry);
    RegisterCurrencyFlyComponents(registry);
    // These two are registered with a name alone, so no field of theirs can be set from a scene
    // file. The string is what the file carries; renaming the class is harmless to stored scenes,
    // but changing the string is not.
    registry.Register<GameStarter>("Movie.GameStarter");
    registry.Register<EmptyScene>("Movie.EmptyScene");
    RegisterUIBlock(registry);
    RegisterUILoading(registry);
    // The curtain exposes its canvas group and fade time as fields, which is why it has a register
    // function of its own.
    RegisterLoadingCurtain(registry);
    RegisterMovieModule(registry);
    Redeem::RegisterRedeemComponents(registry);
    UI::Common::RegisterUIToastPopup(registry);
    UI::RegisterUINetworkPopup(registry);
    UI::Common::RegisterUIPrivacyPopup(registry);
    UI::Common::RegisterUIRemindPopup(registry);
    UI::Common::RegisterUIBindPopup(registry);
    UI::Common::RegisterUISettingPopup(registry);
    UI::Common::RegisterRoundResultPages(registry);
    UIView::RegisterUIBaseView(registry);
    UIView::RegisterTaskView(registry);
    UIView::RegisterViewController(registry);
    UIView::RegisterMovieView(registry);
    UIView::RegisterDrawView(registry);
    Draw::RegisterCardScratcher(registry);
    Draw::RegisterScratchPage(registry);
    RegisterCardItem(registry);
    UI::RegisterCommonUIController(registry);
    UI::RegisterChangeBGToggle(registry);
    UI::ClockIn::RegisterClockInComponents(registry);
    UI::Leaderboard::RegisterLeaderboardComponents(registry);
    SDK::Ads::RegisterAdsButton(registry);
    Pellam::RegisterFloatAdController(registry);
    RegisterBaiChuanButton(registry);
    Tavi::Sdk::RegisterSdkManager(registry);
    // The withdraw page, its chance entries and the lottery wheel.
    UIView::RegisterMeView(registry);
    // These parts work together at run time: the lottery wheel looks up the withdraw page, closes
    // its lottery entry and restarts the timer of its WithdrawCashChance. Each is still a separate
    // component and needs its own registration.
    Redeem::RegisterUIWithDrawPage(registry);
    Redeem::RegisterRegularWithdraw(registry);
    Redeem::RegisterUIWithDrawItem(registry);
    RegisterWithdrawAccountStatus(registry);
    RegisterWithdrawDescription(registry);
    RegisterExchangeWindow(registry);
    RegisterLinkWeChatWindow(registry);
    RegisterWithdrawNextChance(registry);
    RegisterWithdrawChance(registry);
    RegisterWithdrawCashChance(registry);
    RegisterLottery(registry);
}

}  // namespace Movie
