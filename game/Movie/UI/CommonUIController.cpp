/*
 * Runs the main screen's two bars. OnSingletonAwake finds the labels and buttons by path and wires
 * the clicks; Start then binds the balances and the stored values to what was found, so the
 * lookups must come first. Tab clicks go through OnToogleClick, which keeps curToggleName, the
 * selected mark, the visible view and the floating-ad flag in step. Server refreshes are
 * coroutines started without waiting, and those that touch the bars hold a reference to the
 * controller and test it after the reply.
 */
#include "game/Movie/UI/CommonUIController.hpp"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Args.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Animation.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI {
namespace {

using Movie::UIView::ViewType;
using OrlinFramework::UI::UIExtensionReactive;
using OrlinFramework::UI::UIManager;

constexpr float kClickSkip = 0.5f;

void PlayClick() {
    if (OrlinFramework::Audio::AudioManager* audio = OrlinFramework::Audio::AudioManager::Instance()) {
        audio->PlaySound(CommonUIController::kClickSound);
    }
}

bool RankShow() {
    return ABTest::ABTestManager::Instance().ABTest(ABTest::ABTestManager::RANK_SHOW);
}

// Opens a page, not awaited by the caller; a page that cannot open (its template is not
// there yet, its creation failed) is a warning naming it.
Engine::Task<> OpenPage(std::string path, Engine::Args args) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Warning("CommonUIController: no page manager to open " + path);
        co_return;
    }
    // The callers here drop the task, so a failure is caught and logged with the page's path
    // instead of leaving the coroutine.
    try {
        Engine::Task<> open = manager->OpenUIAsync(path, std::move(args));
        co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Warning("CommonUIController: the page " + path + " did not open: " + e.what());
    }
}

// Finds the object at a path under a bar and returns the wanted component on it. A missing bar,
// path or component ends in the same error line and an empty reference, so users of the result
// must test it before use.
template <class T>
Engine::Ref<T> FindIn(const Engine::Ref<Engine::Transform>& bar, const char* barName, const char* path) {
    const Engine::Transform* root = bar.Get();
    Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    T* component = nullptr;
    if (found != nullptr) {
        // A SceneObject is the found object itself, not a component on it, so this case is split
        // off at compile time and GetComponent is not instantiated for it.
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            component = found->sceneObject();
        } else {
            component = found->sceneObject()->GetComponent<T>();
        }
    }
    if (component == nullptr) {
        Engine::Log::Error(std::string("CommonUIController: the ") + barName + " has no " + path);
    }
    return Engine::Ref<T>(component);
}

void SetActive(Engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

void CommonUIController::OnSingletonAwake() {
    viewController = Movie::UIView::ViewController::Instance();
    // This flag and the tab name below form the starting state: the movie tab is selected, and
    // that is the tab for which OnToogleClick sets the flag to true.
    m_IsFloatAdShowing = true;
    curToggleName = kMovieView;

    coinInfo = FindIn<Engine::Text>(TopBar, "top bar", "Coin/info");
    cashInfo = FindIn<Engine::Text>(TopBar, "top bar", "Cash/info");
    withDrawalTip = FindIn<Engine::SceneObject>(TopBar, "top bar", "Cash/tip");
    SettingBtn = FindIn<Engine::Button>(TopBar, "top bar", "HLayout/Setting");
    SignBtn = FindIn<Engine::Button>(TopBar, "top bar", "HLayout/Sign");
    ChallengeBtn = FindIn<Engine::Button>(TopBar, "top bar", "HLayout/Challenge");
    CashBtn = FindIn<Engine::Button>(TopBar, "top bar", "Cash");
    cardRedDot = FindIn<Engine::SceneObject>(DownBar, "bottom bar", "DrawViewBtn/RedDot");
    cardRedDotNumText = FindIn<Engine::Text>(DownBar, "bottom bar", "DrawViewBtn/RedDot/NumText");

    // A missing button is skipped without a message because FindIn has already logged it.
    const auto wire = [this](const Engine::Ref<Engine::Button>& button, std::function<void()> onClick) {
        if (Engine::Button* b = button.Get()) {
            UIExtensionReactive::AddButtonClickListenner(b, std::move(onClick), this, kClickSkip);
        }
    };
    wire(SettingBtn, [this] { OnClickSettingBtn(); });
    wire(SignBtn, [this] { OnClickSignBtn(); });
    wire(ChallengeBtn, [this] { OnClickChallengeBtn(); });
    wire(CashBtn, [this] { OnClickCashBtn(); });

    // The tab buttons select their views by name.
    for (const char* name : {kMovieView, kDrawView, kTaskView, kMeView}) {
        // "DrawView" gives "DrawViewBtn". OnToogleClick builds the same child name to find the
        // selected mark, so the scene names and the view constants must agree.
        const std::string path = std::string(name) + "Btn";
        // The view name is copied into a std::string that the handler owns, so it does not depend
        // on the loop variable.
        wire(FindIn<Engine::Button>(DownBar, "bottom bar", path.c_str()),
             [this, view = std::string(name)] { OnToogleClick(view); });
    }
}

void CommonUIController::Start() {
    Data::PlayerData& player = Data::PlayerData::Instance();
    if (Engine::Text* cash = cashInfo.Get()) {
        // Cash is kept in fen and shown in yuan: 1234 appears as 12.34 and 50 as 0.50.
        UIExtensionReactive::SubscribeToRichTextFormat<int32_t>(player.Cash(), cash, [](const int32_t& fen) {
            return Engine::Format("{0:0.00}", static_cast<float>(fen) / 100.0f);
        }).AddTo(this);
    }
    if (Engine::Text* coin = coinInfo.Get()) {
        UIExtensionReactive::SubscribeToRichText<int32_t>(player.Coin(), coin).AddTo(this);
    }
    // A new question id refreshes both the red dot and the clock-in button. The handler captures
    // this, so the subscription is tied to the controller with AddTo.
    LocalStorage::ScbQuestionId()
        .Subscribe([this](const int32_t& level) {
            InitCardRedDot();
            InitCheckInBtn(level);
        })
        .AddTo(this);
    LocalStorage::ScbChallengeFinger()
        .Subscribe([this](const bool& show) { ShowChallengeFinger(show); })
        .AddTo(this);
    Server::ServerManager::ChallengeInfo();
    if (RankShow()) {
        InitRankPopupNextDay(LocalStorage::ScbQuestionId().Value());
    }
}

// Switches tabs in a fixed order: clear the old marks, set the new one, hide the views, show one.
// The name is recorded before the views change. An unknown name passes the first test too; it
// leaves no mark and no view, and the floating-ad flag keeps its last value.
void CommonUIController::OnToogleClick(const std::string& name) {
    if (name == curToggleName) {
        return;
    }
    ShowLeaderboardBtnAnim(false);
    PlayClick();
    if (const Engine::Transform* bar = DownBar.Get()) {
        // The marks of all the tabs are cleared, not just the previous one's, so the result does
        // not depend on which mark the scene had switched on.
        for (size_t i = 0; i < bar->childCount(); ++i) {
            if (Engine::Transform* mark = bar->GetChild(i)->Find("img")) {
                mark->sceneObject()->SetActive(false);
            }
        }
        if (Engine::Transform* mark = bar->Find(name + "Btn/img")) {
            mark->sceneObject()->SetActive(true);
        }
    }
    curToggleName = name;
    UIView::ViewController* views = viewController.Get();
    // Without a ViewController the marks, the flag and the events are still handled; only the view
    // calls drop out.
    if (views != nullptr) {
        views->HideAllView();
    }
    const auto show = [views](ViewType type) {
        if (views != nullptr) {
            views->ShowView(type);
        }
    };
    // Each branch sets the floating-ad flag before showing its view, so code run by ShowView
    // already reads the new value.
    if (name == kMovieView) {
        m_IsFloatAdShowing = true;
        show(ViewType::MovieType);
    } else if (name == kDrawView) {
        m_IsFloatAdShowing = false;
        show(ViewType::DrawType);
        SendLevelEvent(Util::EventKeys::CUS_CARD_BUTTON_CLICK);
    } else if (name == kTaskView) {
        m_IsFloatAdShowing = false;
        show(ViewType::TaskType);
        SendLevelEvent(Util::EventKeys::CUS_LEADERBOARD_BUTTON_CLICK);
    } else if (name == kMeView) {
        m_IsFloatAdShowing = false;
        show(ViewType::MeType);
        SendLevelEvent(Util::EventKeys::CUS_HONGBAOOUT_BUTTON_CLICK);
    }
}

void CommonUIController::OnClickSettingBtn() {
    PlayClick();
    OpenPage(kSettingPopupPath, {}).Forget();
}

void CommonUIController::OnClickSignBtn() {
    PlayClick();
    OpenPage(kClockInPath, Engine::Args{}).Forget();
    // The finger goes off at the click, without waiting for the page to open.
    ShowFinger(SignBtn, false);
    SendLevelEvent(Util::EventKeys::CUS_SIGN30DAY_BUTTON_CLICK);
}

void CommonUIController::OnClickChallengeBtn() {
    PlayClick();
    // While the stored flag is true, the click leaves the finger showing; it is hidden here only
    // once the flag is false.
    if (!LocalStorage::ScbChallengeFinger().Value()) {
        ShowChallengeFinger(false);
    }
    OpenPage(kChallengePopupPath, {}).Forget();
    SendLevelEvent(Util::EventKeys::CUS_TITLEREWARD_BUTTON_CLICK);
}

void CommonUIController::OnClickCashBtn() {
    // OnToogleClick plays the click sound and sends the tab's own event, so neither is repeated
    // here. With "MeView" already selected it returns at once, and just the event below is sent.
    OnToogleClick(kMeView);
    SendLevelEvent(Util::EventKeys::CUS_HONGBAO_BUTTON_CLICK);
}

void CommonUIController::ShowChallengeFinger(bool isShow) {
    ShowFinger(ChallengeBtn, isShow);
}

void CommonUIController::ShowWithDrawalTip(bool isShow) {
    SetActive(withDrawalTip.Get(), isShow);
}

// Shows or hides the button's direct child "finger". A missing button or child is passed over
// silently.
void CommonUIController::ShowFinger(const Engine::Ref<Engine::Button>& button, bool isShow) {
    if (const Engine::Button* b = button.Get()) {
        if (Engine::Transform* finger = b->transform()->Find("finger")) {
            finger->sceneObject()->SetActive(isShow);
        }
    }
}

// Sends the event with the player's name, cash and question id as they stand at the moment of the
// call.
void CommonUIController::SendLevelEvent(const char* key) const {
    Data::PlayerData& player = Data::PlayerData::Instance();
    Util::EventAnalysisUtil::TraceVEvent(
        key,
        Util::Uid_Cash_LevelArgs(player.Name().Value(), player.Cash().Value(),
                                 LocalStorage::ScbQuestionId().Value()),
        SDKBridge::Event::EventPlatform::All);
}

void CommonUIController::InitCardRedDot() {
    RefreshCardRedDotAsync().Forget();
}

Engine::Task<> CommonUIController::RefreshCardRedDotAsync() {
    // The coroutine is static and takes a reference instead of using this, because the controller
    // may be destroyed while the server call is pending.
    return RefreshCardRedDot(Engine::Ref<CommonUIController>(this));
}

Engine::Task<> CommonUIController::RefreshCardRedDot(Engine::Ref<CommonUIController> self) {
    Engine::Task<std::optional<Server::ScratchCardInfoResponse>> call =
        Server::ServerManager::ScratchCardInfo();
    const std::optional<Server::ScratchCardInfoResponse> response = co_await call;
    CommonUIController* controller = self.Get();
    if (!response || controller == nullptr) {
        co_return;
    }
    // The dot is switched off first, so an empty list leaves it off. Three items switch it back on
    // with the text "3". Without a reply the code returns above and the old state stays.
    SetActive(controller->cardRedDot.Get(), false);
    if (!response->items.empty()) {
        SetActive(controller->cardRedDot.Get(), true);
        if (Engine::Text* count = controller->cardRedDotNumText.Get()) {
            count->SetText(Engine::Format("{0}", static_cast<int32_t>(response->items.size())));
        }
    }
}

void CommonUIController::InitCheckInBtn(int32_t /*level*/) {
    RefreshCheckInBtnAsync().Forget();
}

Engine::Task<> CommonUIController::RefreshCheckInBtnAsync() {
    return RefreshCheckInBtn(Engine::Ref<CommonUIController>(this));
}

Engine::Task<> CommonUIController::RefreshCheckInBtn(Engine::Ref<CommonUIController> self) {
    // Declared outside the try block because the reply is used after it.
    std::optional<Server::ClockInInfoResponse> response;
    try {
        Engine::Task<std::optional<Server::ClockInInfoResponse>> call = Server::ServerManager::ClockInInfo();
        response = co_await call;
    } catch (const std::exception& e) {
        // The button keeps its state until the next refresh.
        Engine::Log::Info(std::string("CommonUIController: clock-in refresh failed: ") + e.what());
        co_return;
    }
    CommonUIController* controller = self.Get();
    if (!response || controller == nullptr) {
        co_return;
    }
    Engine::Button* sign = controller->SignBtn.Get();
    if (sign == nullptr) {
        co_return;
    }
    // Day 29 still shows the button and day 30 hides it. Hiding does not end the method: the
    // stored flags below are still updated.
    if (response->clock_in_day >= kClockInDays) {
        sign->sceneObject()->SetActive(false);
    } else {
        sign->sceneObject()->SetActive(true);
        sign->SetInteractable(true);
    }
    // With a count of 1 against a need of 3, both flags are reset and no finger is shown. At 3
    // against 3 the code goes on to the finger.
    if (response->today_rv_count < response->need_rv_count) {
        LocalStorage::IsClockInFingerShowedToday.Set(false);
        LocalStorage::IsClockInCompleteShowedToday.Set(false);
        co_return;
    }
    // The flag lets the finger appear once per reset. After OnClickSignBtn hides it, a later
    // refresh with the count still reached does not bring it back.
    if (!LocalStorage::IsClockInFingerShowedToday()) {
        LocalStorage::IsClockInFingerShowedToday.Set(true);
        controller->ShowFinger(controller->SignBtn, true);
    }
}

void CommonUIController::InitRankPopupNextDay(int32_t /*level*/) {
    RankPopupNextDayAsync().Forget();
}

Engine::Task<> CommonUIController::RankPopupNextDayAsync() {
    return ShowRankPopupIfDue();
}

// Needs nothing from the controller, hence no reference to it. The task ends when the popup has
// gone, not when it has opened.
Engine::Task<> CommonUIController::ShowRankPopupIfDue() {
    try {
        Engine::Task<std::optional<Server::RankPopupInfoResponse>> call =
            Server::ServerManager::RankPopupInfo();
        const std::optional<Server::RankPopupInfoResponse> response = co_await call;
        if (!response || response->not_show != 0) {
            co_return;
        }
        UIManager* manager = UIManager::Instance();
        if (manager == nullptr) {
            co_return;
        }
        Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open =
            manager->OpenUIAsync<OrlinFramework::UI::UIBasePage>(kRankPopupPath, nullptr,
                                                                 Engine::Args{*response});
        const Engine::Ref<OrlinFramework::UI::UIBasePage> page = co_await open;
        // The lambda holds its own copy of the reference, whose Get turns null once the page is
        // destroyed. If no page was opened, the condition already holds.
        Engine::Task<> closed = Engine::WaitUntil([page] { return page.Get() == nullptr; });
        co_await closed;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("CommonUIController: the rank popup did not show: ") + e.what());
    }
}

void CommonUIController::ShowLeaderboardBtnAnim(bool show) {
    if (!RankShow()) {
        return;
    }
    const Engine::Transform* bar = DownBar.Get();
    if (bar == nullptr) {
        return;
    }
    // The two parts are handled separately, so one without an Animation does not keep the other
    // from playing or pausing.
    for (const char* path : {"TaskViewBtn/leaderboardBtn/di2", "TaskViewBtn/leaderboardBtn/Star"}) {
        Engine::Transform* part = bar->Find(path);
        Engine::Animation* animation =
            part != nullptr ? part->sceneObject()->GetComponent<Engine::Animation>() : nullptr;
        if (animation == nullptr) {
            continue;
        }
        // Paused, not stopped: the button keeps its pose and goes on from there.
        if (show && !animation->isPlaying() && !animation->Resume()) {
            // Reached when the animation is not playing and Resume returned false. One that is
            // already playing is left alone.
            animation->Play();
        } else if (!show) {
            animation->Pause();
        }
    }
}

void RegisterCommonUIController(Engine::ComponentRegistry& registry) {
    // The two bars are the only registered fields; the other references are found by path in
    // OnSingletonAwake.
    registry.Register<CommonUIController>("Movie.UI.CommonUIController")
        .Field("TopBar", &CommonUIController::TopBar)
        .Field("DownBar", &CommonUIController::DownBar);
}

}  // namespace Movie::UI
