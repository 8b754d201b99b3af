#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/MonoSingleton.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI {

// The main screen's bars: the top bar (cash and coin balances, the settings, clock-in,
// challenge and cash buttons) and the bottom bar of four tab buttons. It switches the
// tabs through the ViewController, binds the balances to the player's data and keeps the
// small indicators (scratch-card red dot, clock-in and challenge fingers, withdrawal tip,
// leaderboard button animation) up to date. It lives with the main scene.
class CommonUIController final
    : public OrlinFramework::MonoSingleton<CommonUIController, OrlinFramework::SingletonScope::Scene> {
public:
    static constexpr const char* kMovieView = "MovieView";
    static constexpr const char* kDrawView = "DrawView";
    static constexpr const char* kTaskView = "TaskView";
    static constexpr const char* kMeView = "MeView";
    static constexpr const char* kClickSound = "Game/Audios/sound_click.mp3";
    static constexpr const char* kSettingPopupPath = "Common/Prefab/UISettingPopup";
    static constexpr const char* kClockInPath = "ClockIn/UIClockIn";
    static constexpr const char* kChallengePopupPath = "Game/Prefab/UIChallengePopup";
    static constexpr const char* kRankPopupPath = "Task/UIRankPopup";
    // From this many clock-in days on the clock-in button is gone.
    static constexpr int32_t kClockInDays = 30;

    // Set on the scene.
    Engine::Ref<Engine::Transform> TopBar;
    // One child per tab, "<view name>Btn", each with a child "img" (the selected mark).
    Engine::Ref<Engine::Transform> DownBar;

    Engine::Ref<Movie::UIView::ViewController> viewController;
    std::string curToggleName = kMovieView;
    Engine::Ref<Engine::Text> coinInfo;
    Engine::Ref<Engine::Text> cashInfo;
    Engine::Ref<Engine::SceneObject> withDrawalTip;
    Engine::Ref<Engine::Button> SettingBtn;
    Engine::Ref<Engine::Button> SignBtn;
    Engine::Ref<Engine::Button> ChallengeBtn;
    Engine::Ref<Engine::Button> CashBtn;
    Engine::Ref<Engine::SceneObject> cardRedDot;
    Engine::Ref<Engine::Text> cardRedDotNumText;

    // True while the quiz tab is selected (the floating ad may show then).
    bool IsFloatAdShowing() const { return m_IsFloatAdShowing; }

    // Selects the tab of that view name ("MovieView", "DrawView", "TaskView", "MeView");
    // the selected one again does nothing, any other name leaves every view hidden.
    void OnToogleClick(const std::string& name);
    // Opens the challenge popup.
    void OnClickChallengeBtn();
    void ShowChallengeFinger(bool isShow);
    void ShowWithDrawalTip(bool isShow);
    // Refreshes the scratch-card red dot from the server (started, not awaited).
    void InitCardRedDot();
    // Refreshes the clock-in button from the server (started, not awaited).
    void InitCheckInBtn(int32_t level);
    // Shows the daily rank popup when the server says so (started, not awaited).
    void InitRankPopupNextDay(int32_t level);
    // Plays or stops the leaderboard button's animations (only with "RANK_SHOW" on).
    void ShowLeaderboardBtnAnim(bool show);

    // The refreshes above as tasks, for callers that wait for them. A failed or empty
    // reply leaves the indicators as they are; they never fail.
    Engine::Task<> RefreshCardRedDotAsync();
    Engine::Task<> RefreshCheckInBtnAsync();
    Engine::Task<> RankPopupNextDayAsync();

protected:
    void OnSingletonAwake() override;
    void Start() override;

private:
    void OnClickSettingBtn();
    void OnClickSignBtn();
    void OnClickCashBtn();
    void ShowFinger(const Engine::Ref<Engine::Button>& button, bool isShow);
    void SendLevelEvent(const char* key) const;

    static Engine::Task<> RefreshCardRedDot(Engine::Ref<CommonUIController> self);
    static Engine::Task<> RefreshCheckInBtn(Engine::Ref<CommonUIController> self);
    static Engine::Task<> ShowRankPopupIfDue();

    bool m_IsFloatAdShowing = true;
};

void RegisterCommonUIController(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI
