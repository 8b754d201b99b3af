/*
 * Runs the start page as two detached coroutines that meet in one shared value, the stored
 * progress. One moves the bar by game time up to kHoldAt; the other goes through the login steps,
 * then waits for that value before it fills the bar and releases the held scene. Both start when
 * the consent subscription delivers true. They are static and hold a Ref instead of `this`,
 * because the page can be destroyed while they are suspended. A failed sequence ends in a popup
 * whose delegate enters it again from the start.
 */
#include "game/Movie/UILoading.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Delay.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/GameSceneLoad.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Relogin.hpp"
#include "game/Movie/SDK/Ads/AdsConfig.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie {
namespace {

using Data::PlayerData;
using SDKBridge::Event::EventPlatform;
using Server::ServerManager;
using Util::EventAnalysisUtil;
using Util::EventKeys;

// Progress of a scene load that waits for its activation.
constexpr float kSceneLoaded = 0.9f;
constexpr int64_t kSecondsPerDay = 86400;

// The page, or OperationCanceledException when it is gone: the sequence then has
// nobody to report to.
UILoading& Alive(const Engine::Ref<UILoading>& self) {
    // The reference is good only until the caller's next co_await, since the page may go during
    // the wait. Callers ask again afterwards instead of keeping it.
    if (UILoading* page = self.Get()) {
        return *page;
    }
    throw Engine::OperationCanceledException("the loading page is gone");
}

std::string PlayerUid() {
    return PlayerData::Instance().Name().Value();
}

}  // namespace

void UILoading::Awake() {
    if (Engine::SceneObject* survivor = arrawObj.Get()) {
        Engine::DontDestroyOnLoad(survivor);
    }
}

void UILoading::OnDestroy() {
    m_privacyAgree.Dispose();
    UIBasePage::OnDestroy();
}

void UILoading::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOADING_START, Util::UidArgs(PlayerUid()),
                                   EventPlatform::All);
    Progress(0.0f);
    // A page created a second time must not keep its earlier subscription, or a single consent
    // could start two logins.
    m_privacyAgree.Dispose();
    // The handler holds a Ref because the delivery comes some frames later, when the page may
    // already be destroyed.
    m_privacyAgree = LocalStorage::IsPrivacyAgree()
                         .DelayFrame(kConsentDelayFrames)
                         .Subscribe([ref = Engine::Ref<UILoading>(this)](const bool& agree) {
                             if (UILoading* page = ref.Get()) {
                                 page->OnAgree(agree);
                             }
                         });
}

void UILoading::Progress(float value) {
    // The clamp catches a long frame near the end: at 0.97, a frame of 0.2 s adds 0.05 and would
    // give 1.02, which is stored as 1.0.
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    SetProgress(m_Progress);
}

void UILoading::SetProgress(float value) {
    if (Engine::RectTransform* fill = progressImage.Get()) {
        // The fill never gets narrower than kBarMinWidth: a value of 0 draws 100 units, 0.5 draws
        // 0.5 × 465 + 100 = 332.5, and 1 draws 565.
        fill->SetSizeDelta({value * kBarSpan + kBarMinWidth, kBarHeight});
    }
    if (Engine::Text* caption = numTex.Get()) {
        // Truncating keeps 100% for a bar that is really full: 0.999 still reads 99%.
        caption->SetText(Engine::Format("正在加载中 {0}%", static_cast<int32_t>(value * 100.0f)));
    }
}

void UILoading::OnAgree(bool agree) {
    if (agree) {
        // The bar and the login run side by side, and neither awaits the other's task. The login
        // looks at the stored progress instead.
        ProgressAnimation(Engine::Ref<UILoading>(this)).Forget();
        Login().Forget();
        return;
    }
    // Nothing else starts without consent. The subscription stays alive, so a later delivery of
    // true takes the branch above.
    OrlinFramework::UI::RequireUIManager().OpenUIAsyncForget(kPrivacyPopupPath, {});
}

Engine::Task<> UILoading::ProgressAnimation(Engine::Ref<UILoading> self) {
    const Engine::CancellationToken token = Alive(self).DestroyToken();
    try {
        while (true) {
            UILoading& page = Alive(self);
            // From 0 to kHoldAt this takes 0.99 / 0.25 = 3.96 seconds of game time, whatever the
            // frame rate.
            page.Progress(page.Progress() + Engine::Time::deltaTime() * kFillPerSecond);
            // The token ends the wait with a cancellation when the page is destroyed, which leads
            // to the handler below.
            Engine::Task<> frame = Engine::NextFrame(token);
            co_await frame;
            if (Alive(self).Progress() >= kHoldAt) {
                co_return;
            }
        }
    } catch (const Engine::OperationCanceledException&) {
        // The page went (the game scene took over): nothing left to draw.
    }
}

Engine::Task<> UILoading::Login() {
    return LoginSequence(Engine::Ref<UILoading>(this));
}

Engine::Task<> UILoading::LoginSequence(Engine::Ref<UILoading> self) {
    // Begun before the login so that the scene loads while the other steps run. The shared pointer
    // keeps the operation usable in the wait further down.
    const std::shared_ptr<Engine::AsyncOperation> load = GameSceneLoad::Begin();
    const Engine::CancellationToken token = Alive(self).DestroyToken();
    // Carries the message out of the handlers, because a coroutine cannot co_await inside a catch
    // block and the retry popup has to be awaited.
    std::string failure;
    try {
        Engine::Task<bool> time = ServerManager::Initialize();
        co_await time;  // on a failure the clock runs on the device's time; login still runs
        Engine::Task<bool> login = ServerManager::LoginAsync();
        const bool loggedIn = co_await login;
        Alive(self)._isloginSuccess = loggedIn;
        // Without a user record every later call of the game would fail: going on would
        // report a failed start as a success. Only the offline mode has none on purpose.
        if (!loggedIn && !PlayerData::Instance().SingleMode()) {
            throw std::runtime_error("the login did not succeed");
        }
        // Not awaited: the popups load in the background and do not hold up the start.
        OrlinFramework::UI::RequireUIManager()
            .PreloadUI({"Game/Prefab/UIGameSuccessPopup", "ClockIn/UIClockIn", "Combo/ComboItem"})
            .Forget();
        Engine::Log::Warning("======= 初始化 数据");
        ABTest::ABTestManager::Instance().InitData();
        EventAnalysisUtil::TraceVEvent(EventKeys::CUS_APP_OPEN,
                                       Util::Uid_CashArgs(PlayerUid(), PlayerData::Instance().Cash().Value()),
                                       EventPlatform::All);
        Engine::Task<> parse = ConfigManager::Instance().Parse();
        co_await parse;
        Engine::Log::Warning("======= 加载配置完成");
        // Called for its throw alone: if the page went while the tables were parsed, the sequence
        // stops before it stores or reports anything more.
        Alive(self);

        const int64_t now = ServerManager::ServerTime().NowStamp();
        // Whole days, the rest cut off: a first start 200000 seconds ago gives 200000 / 86400 = 2.
        const int64_t playDays = (now - PlayerData::Instance().GameStartTime().Value()) / kSecondsPerDay;
        LocalStorage::TotalPlayDay.Set(static_cast<int32_t>(playDays));
        EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOADING_FINISH, Util::UidArgs(PlayerUid()),
                                       EventPlatform::All);

        Engine::Task<> loaded = Engine::WaitUntil([load] { return load->progress() >= kSceneLoaded; }, token);
        co_await loaded;
        // Progress does not tell success, so the result is asked as well. A load that still waits
        // for its activation is not done and passes.
        if (load->isDone() && !load->succeeded()) {
            // A scene that cannot load would leave the player on a full bar for good.
            throw std::runtime_error(load->error());
        }
        // The predicate tests the Ref first, since it may be called when the page is already gone;
        // the token is what then ends the wait.
        Engine::Task<> filled =
            Engine::WaitUntil([self] { return self && self->Progress() >= kHoldAt; }, token);
        co_await filled;
        // The full bar comes before the activation because the scene change can take this page
        // away. Nothing after it touches the page.
        Alive(self).Progress(1.0f);
        load->SetAllowSceneActivation(true);
        co_return;
    } catch (const Engine::OperationCanceledException& e) {
        // A cancellation alone does not mean that the page went. With the page still there, some
        // awaited operation was cancelled, and that counts as a failure the player can retry.
        if (!self) {
            co_return;  // the page went (a reload or the end of the run): nobody to tell
        }
        failure = e.what();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown error";
    }
    Engine::Log::Info("loadcatch~~~~~~~~~~~~~~");
    Engine::Log::Warning("The login sequence failed: " + failure);
    Engine::Task<> retry = OfferRetry(self);
    co_await retry;
}

// Attaches the retry to the popup and returns without waiting for the player. An exception from
// here leaves through LoginSequence uncaught, because its try block has ended by then.
Engine::Task<> UILoading::OfferRetry(Engine::Ref<UILoading> self) {
    Engine::Task<Engine::Ref<UI::UINetworkPopup>> open =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<UI::UINetworkPopup>(kNetworkPopupPath, nullptr,
                                                                               {});
    const Engine::Ref<UI::UINetworkPopup> popup = co_await open;
    if (!popup) {
        throw std::runtime_error(std::string("The network popup '") + kNetworkPopupPath +
                                 "' carries no page");
    }
    // Not a coroutine lambda: the popup (and this lambda with it) goes while the retry runs.
    popup->reTryDelegate += [self] { return RetryLogin(self); };
}

// The Ref is a by-value parameter, so this coroutine's frame owns its copy and does not depend on
// the popup's lambda. The bar is not restarted: its progress stays stored, and an animation still
// under way simply goes on.
Engine::Task<> UILoading::RetryLogin(Engine::Ref<UILoading> self) {
    if (!self) {
        Engine::Log::Warning("The loading page is gone: there is no login to retry");
        co_return;
    }
    // Goes through the whole sequence again, scene load and clock included; another failure opens
    // the popup once more.
    Engine::Task<> login = self->Login();
    co_await login;
}

void UILoading::OnReLoadClick() {
    GameSceneLoad::Abandon();
    ReloadStartScene();
}

void UILoading::InitConfig(const Server::GameConfigResponse& gameConfig) {
    SDK::Ads::AdsConfig& ads = SDK::Ads::AdsConfig::Instance();
    ads.PublicAdCdTime = gameConfig.ad_config.public_time;
    ads.InterAdCdTime = gameConfig.ad_config.inter_time;
    ads.InterAdStartLevel = gameConfig.ad_config.inter_start_level;
    ads.BannerAdRefreshTime = gameConfig.ad_config.banner_refresh_time;
    ads.BannerAdStartLevel = gameConfig.ad_config.banner_start_level;
    // The controller may not exist yet. The text is then dropped, as nothing here keeps it for
    // later.
    if (Redeem::RedeemController* redeem = Redeem::RedeemController::Instance()) {
        redeem->dialog_limit_text = gameConfig.withdraw_config.dialog_limit_text;
    }
}

void RegisterUILoading(Engine::ComponentRegistry& registry) {
    registry.Register<UILoading>("Movie.UILoading")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("progressImage", &UILoading::progressImage)
        .Field("bgImage", &UILoading::bgImage)
        .Field("titleImage", &UILoading::titleImage)
        .Field("numTex", &UILoading::numTex)
        .Field("arrawObj", &UILoading::arrawObj);
}

}  // namespace Movie
