/*
 * Loads the main game scene and checks its controller through the screen itself: tabs, balances,
 * top bar buttons, indicators, layering and reloading. Taps go to objects by path below the main
 * screen, and results are read back as active objects, label texts, playing sounds and analytics
 * lines in the log. The platform is switched before the scene loads and set back afterwards,
 * because it is shared by the whole process. Event checks depend on order: a test first drops what
 * has been logged so far, then taps, then takes the new events.
 */
#include "game/Movie/UI/CommonUIController.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/Common/UISettingPopup.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::CommonUIController;
using Movie::UIView::ViewController;
using Movie::UIView::ViewType;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr const char* kMain = "Canvas/MainScreen/";

// The main scene on its own (no login: the server refreshes of the indicators fail
// quietly), off the phone so that analytics events are logged.
class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
        // Called only so that the UI manager exists before the scene loads; the result is not
        // needed.
        OrlinFramework::UI::UIManager::Instance();
        ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
        // Gives the scene's objects two frames to start before the controller is looked up.
        world.RunFrames(2);
        controller = &Require(CommonUIController::Existing(), "the main screen's controller");
    }
    void TearDown() override { Engine::Application::SetPlatform(Engine::RuntimePlatform::Android); }

    // An object that is not found counts as inactive, and so does one whose parent is hidden.
    static bool Active(const std::string& path) {
        const Engine::SceneObject* object = TestWorld::Find(kMain + path);
        return object != nullptr && object->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        return Require(Require(TestWorld::Find(kMain + path), path.c_str()).GetComponent<Engine::Text>(),
                       "a text")
            .text();
    }
    // The tab whose view and selected mark are on screen; "" when none or several are.
    static std::string ShownTab() {
        // A tab counts only when its view and its mark agree. Two shown tabs are joined, as in
        // "MovieView+DrawView", and a mismatch returns a sentence, so either state fails a
        // comparison with a single tab name and the failure says why.
        std::string shown;
        for (const char* name : {"MovieView", "DrawView", "TaskView", "MeView"}) {
            const bool view = Active(std::string("Views/") + name + "/Content");
            const bool mark = Active(std::string("DownBar/") + name + "Btn/img");
            if (view != mark) {
                return "view and mark disagree on " + std::string(name);
            }
            if (view) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }
    // The analytics events sent since the last call, by name.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        const std::vector<std::string> logged = world.Logged(Engine::LogType::Log);
        // m_seenLog is the index of the first log line not yet looked at, so earlier events are
        // not returned twice.
        for (size_t i = m_seenLog; i < logged.size(); ++i) {
            const std::string& line = logged[i];
            if (line.rfind("log event: ", 0) == 0) {
                // The prefix is 11 characters long and the name ends before " param:". For
                // cus_card_button_click the marker is at 32, and 32 - 11 gives the 21 characters
                // of the name. Without the marker, the rest of the line is taken.
                events.push_back(line.substr(11, line.find(" param:") - 11));
            }
        }
        // Moves past all lines read, including those that are not events.
        m_seenLog = logged.size();
        return events;
    }
    // Counts the click sounds playing at this moment, not all that were ever started. It has to be
    // read soon after a tap, and it is 0 when there is no audio manager yet.
    int32_t ClickSounds() const {
        OrlinFramework::Audio::AudioManager* audio = OrlinFramework::Audio::AudioManager::Existing();
        return audio != nullptr ? audio->PlayingSoundsCount(CommonUIController::kClickSound) : 0;
    }
    // Runs 0.6 seconds after the tap, so two calls in a row both count. Tests that listen for the
    // click sound use world.Tap and a single frame instead, since the sound could be over by the
    // time this returns.
    bool Tap(const std::string& path) {
        const bool tapped = world.Tap(kMain + path);
        world.RunFor(0.6);  // past the buttons' click throttle
        return tapped;
    }

    TestWorld world;
    CommonUIController* controller = nullptr;

private:
    size_t m_seenLog = 0;
};

TEST_F(MainScreenTest, TheScreenStartsOnTheQuizTabWithEveryOtherTabHidden) {
    EXPECT_EQ(controller->curToggleName, "MovieView");
    EXPECT_TRUE(controller->IsFloatAdShowing());
    EXPECT_EQ(ShownTab(), "MovieView");
    // The stored question number starts from zero and the label from one, so a stored 0 reads as
    // question 1. The colour markup is part of the label's text.
    EXPECT_EQ(TextOf("Views/MovieView/Content/MoviePanel/TopFrame/level"),
              "第 <color=#FFCF64>" + std::to_string(Movie::LocalStorage::ScbQuestionId().Value() + 1) +
                  "</color> 题");
    world.Screenshot(world.DataDir() / "main.png");
}

TEST_F(MainScreenTest, TappingTheTabButtonsSwitchesViewMarkFloatAdAndSendsTheTabsEvent) {
    struct Case {
        const char* tab;
        bool floatAd;
        std::vector<std::string> events;
    };
    // The order matters: the screen starts on MovieView, and tapping the selected tab changes
    // nothing, so each row must differ from the one before. With MovieView last, the test also
    // sees the floating ad come back.
    const std::vector<Case> cases = {
        {"DrawView", false, {"cus_card_button_click"}},
        {"TaskView", false, {"cus_leaderboard_button_click"}},
        {"MeView", false, {"cus_hongbaoout_button_click"}},
        {"MovieView", true, {}},
    };
    // Drops the events logged while the scene was loading.
    TakeEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(Tap(std::string("DownBar/") + c.tab + "Btn"));
        EXPECT_EQ(controller->curToggleName, c.tab);
        EXPECT_EQ(ShownTab(), c.tab);
        EXPECT_EQ(controller->IsFloatAdShowing(), c.floatAd);
        EXPECT_EQ(TakeEvents(), c.events);
    }
}

TEST_F(MainScreenTest, TheSelectedTabAgainOrAnUnknownNameChangeNothingOrHideEverything) {
    TakeEvents();
    ASSERT_TRUE(world.Tap(std::string(kMain) + "DownBar/DrawViewBtn"));
    world.RunFrames(1);
    EXPECT_EQ(ClickSounds(), 1) << "a tab change clicks";
    world.RunFor(2.0);  // the click has ended, the throttle has passed
    // Fatal, because a first click that was still playing would spoil the zero expected after the
    // second tap.
    ASSERT_EQ(ClickSounds(), 0);
    TakeEvents();
    ASSERT_TRUE(world.Tap(std::string(kMain) + "DownBar/DrawViewBtn"));
    world.RunFrames(1);
    EXPECT_EQ(ClickSounds(), 0) << "no click sound for the selected tab";
    EXPECT_EQ(ShownTab(), "DrawView");
    EXPECT_TRUE(TakeEvents().empty()) << "no event for the selected tab";

    // Called directly, since no tab button carries an unknown name. The name is still stored as
    // the current one, although no view matches it.
    controller->OnToogleClick("NoSuchView");
    EXPECT_EQ(ShownTab(), "") << "an unknown name leaves every view and mark hidden";
    EXPECT_EQ(controller->curToggleName, "NoSuchView");
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MainScreenTest, TheCashButtonOpensTheWithdrawTabAndOnlyReportsItselfWhenThatTabIsSelected) {
    TakeEvents();
    ASSERT_TRUE(Tap("TopBar/Cash"));
    EXPECT_EQ(ShownTab(), "MeView");
    // Switching the tab sends its own event first, then the cash button reports itself. On the
    // second tap the tab is already selected, so only the button's event is left.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"cus_hongbaoout_button_click", "cus_hongbao_button_click"}));
    ASSERT_TRUE(Tap("TopBar/Cash"));
    EXPECT_EQ(ShownTab(), "MeView");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"cus_hongbao_button_click"});
}

TEST_F(MainScreenTest, ShowingAViewDirectlyLeavesTheSelectedTabAndItsMark) {
    // Going straight to the view controller bypasses the tab logic, so the content changes while
    // the mark and curToggleName stay. ShownTab would report this as a mismatch, hence the
    // separate checks.
    Require(ViewController::Existing()).ShowView(ViewType::MeType);
    EXPECT_TRUE(Active("Views/MeView/Content"));
    EXPECT_FALSE(Active("Views/MovieView/Content"));
    EXPECT_TRUE(Active("DownBar/MovieViewBtn/img"));
    EXPECT_EQ(controller->curToggleName, "MovieView");
    // A value that matches none of the four views hides them all.
    Require(ViewController::Existing()).ShowView(static_cast<ViewType>(7));
    for (const char* name : {"MovieView", "DrawView", "TaskView", "MeView"}) {
        EXPECT_FALSE(Active(std::string("Views/") + name + "/Content")) << name;
    }
}

TEST_F(MainScreenTest, TheBalancesFollowThePlayersCashInYuanAndCoins) {
    Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
    struct Case {
        int32_t cash;
        int32_t coin;
        const char* cashText;
        const char* coinText;
    };
    // Cash is stored in hundredths and always shown with two decimals: 5 becomes 0.05 and 1230
    // becomes 12.30. Coins are shown as they are, without separators.
    for (const Case& c : std::vector<Case>{{0, 0, "0.00", "0"},
                                           {5, 12, "0.05", "12"},
                                           {1230, 300000, "12.30", "300000"},
                                           {1234567, 7, "12345.67", "7"}}) {
        player.Cash().SetValue(c.cash);
        player.Coin().SetValue(c.coin);
        // No frame runs between setting and reading, so the labels have to change within SetValue
        // itself.
        EXPECT_EQ(TextOf("TopBar/Cash/info"), c.cashText) << c.cash;
        EXPECT_EQ(TextOf("TopBar/Coin/info"), c.coinText) << c.coin;
    }
}

TEST_F(MainScreenTest, TheSettingsButtonOpensTheSettingsPopupAndClickSounds) {
    ASSERT_TRUE(world.Tap(std::string(kMain) + "TopBar/HLayout/Setting"));
    world.RunFrames(1);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_TRUE(
        world.RunUntil([] { return TestWorld::FindPage<Movie::UI::Common::UISettingPopup>() != nullptr; },
                       1.0, "the settings popup"));
}

TEST_F(MainScreenTest, TheTopBarButtonsOpenTheirPagesOrWarnAndSendTheirEvents) {
    TakeEvents();
    // Sets the stored flag, not the finger, to show that the finger follows it without a frame in
    // between.
    Movie::LocalStorage::ScbChallengeFinger().SetValue(true);
    ASSERT_TRUE(Active("TopBar/HLayout/Challenge/finger")) << "the finger follows the stored flag";
    ASSERT_TRUE(Tap("TopBar/HLayout/Challenge"));
    EXPECT_TRUE(Active("TopBar/HLayout/Challenge/finger")) << "a claimable challenge keeps its finger";
    ASSERT_TRUE(Tap("TopBar/HLayout/Sign"));
    EXPECT_TRUE(
        world.LoggedContaining(Engine::LogType::Warning, "Game/Prefab/UIChallengePopup did not open"));
    // Allows a little more time, so that a late warning about the clock-in page would still be
    // caught.
    world.RunFor(0.2);
    EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Warning, "ClockIn/UIClockIn did not open"))
        << "the clock-in page is built";
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"cus_titlereward_button_click", "cus_sign30day_button_click"}));
    EXPECT_NE(CommonUIController::Existing(), nullptr) << "the main screen is still there";

    Movie::LocalStorage::ScbChallengeFinger().SetValue(false);
    EXPECT_FALSE(Active("TopBar/HLayout/Challenge/finger"));
}

TEST_F(MainScreenTest, AChallengeTapKeepsTheFingerOnlyWhileAChallengeIsClaimable) {
    struct Case {
        bool claimable;  // the stored flag the server's challenge refresh sets
        bool fingerAfterTap;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.claimable);
        Movie::LocalStorage::ScbChallengeFinger().SetValue(c.claimable);
        // Comes after the flag is set, because changing the flag moves the finger too. Both cases
        // thus start with the finger showing, and its state afterwards is the work of the tap.
        controller->ShowChallengeFinger(true);  // shown, as a guide shows it
        ASSERT_TRUE(Tap("TopBar/HLayout/Challenge"));
        EXPECT_EQ(Active("TopBar/HLayout/Challenge/finger"), c.fingerAfterTap);
        world.RunFor(1.0);  // past the click throttle
    }
    // The withdrawal tip is the top bar's "Cash/tip" (shown while a wheel reward waits).
    controller->ShowWithDrawalTip(true);
    EXPECT_TRUE(Active("TopBar/Cash/tip"));
    controller->ShowWithDrawalTip(false);
    EXPECT_FALSE(Active("TopBar/Cash/tip"));
}

TEST_F(MainScreenTest, PagesOfEveryLayerLieOverTheScreen) {
    Engine::Canvas* canvas =
        Require(OrlinFramework::UI::UIManager::Instance()).GetCanvas(OrlinFramework::UI::E_UILayer::Default);
    Engine::SceneObject* page =
        Engine::SceneObject::Create("Page", canvas->transform(), Engine::TransformKind::Rect);
    page->rectTransform()->SetSizeDelta({300, 300});
    // The image gives the page something that a touch can hit; the bare rectangle has nothing to
    // draw.
    page->AddComponent<Engine::Image>();
    world.RunFrames(1);
    const auto hits =
        Engine::EventSystem::current().RaycastAll(Engine::Input::ScreenCenterOf(page->rectTransform()));
    ASSERT_FALSE(hits.empty());
    // The first hit is the topmost one, so a main screen lying over the page would be named here
    // instead.
    EXPECT_EQ(hits.front().gameObject->name(), "Page") << "the lowest page layer is above the main screen";
}

TEST_F(MainScreenTest, TheControllersGoWithTheSceneAndTheNextLoadBringsNewOnes) {
    // Kept only to compare addresses. After the reload neither this pointer nor the fixture's
    // controller may be dereferenced.
    const CommonUIController* first = controller;
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    world.RunFrames(2);
    CommonUIController* second = CommonUIController::Existing();
    ASSERT_NE(second, nullptr) << "the reloaded scene's controller took over";
    EXPECT_NE(second, first);
    // The new controller must be linked to the new scene's view controller, not to the one that
    // went with the old scene.
    EXPECT_EQ(second->viewController.Get(), ViewController::Existing());
    // Tap and ShownTab look objects up by path on each call, so they work on the reloaded screen
    // without the old controller.
    ASSERT_TRUE(Tap("DownBar/TaskViewBtn"));
    EXPECT_EQ(ShownTab(), "TaskView") << "the new screen works";
}

}  // namespace
