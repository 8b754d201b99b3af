/*
 * Runs the quiz tab inside a loaded game scene and checks what it shows, stores, plays and
 * reports. Most tests begin with OpenQuizTab, then act through taps, through direct calls such as
 * InitAnswer, InitVideo and InitGuide, or by setting the LocalStorage counters that the screen
 * reads. They then advance game time through World() and look at the view, its clip player, the
 * open pages and the analytics log. Clips also need real time, so waits on them go through
 * RunWithClips or WatchFor. LocalStorage counters, PlayerPrefs marks and the view's random seed
 * carry over within a test, so the order of cases and resets matters.
 */
#include "game/Movie/UIView/MovieView.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Format.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/VideoPlayer.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UI/Challenge/UIChallengePopup.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "game/Movie/UI/Common/UIGameGuide.hpp"
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/UI/Leaderboard/UILeaderboard.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UIView/TaskView.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

// The quiz tab of the real main screen, for a logged-in player against the local game
// server: taps through the input, the clip from the server's static files, the counters
// from its answers.

namespace {

using GameServerTesting::GameServerTest;
using Movie::LocalStorage;
using Movie::UIView::MovieView;
using TestSupport::Require;

// ClipUrl joins this to the server's static root. The retry test depends on no clip opening from
// it.
constexpr const char* kDeadClip = "/clips/none.mp4";

// Builds on the game server fixture. The helpers read the live scene and logs at the moment of the
// call and keep no state of their own, so a result taken before a frame runs may be out of date
// after it.
class MovieViewTest : public GameServerTest {
public:
    // Logs in, loads the game scene and waits until the first question's answers take a tap
    // and the tab's first refreshes have come back.
    MovieView& OpenQuizTab() {
        // Login and the UI manager come before the scene load, so the screen starts up with a
        // player and a manager in place.
        LogIn();
        OrlinFramework::UI::UIManager::Instance();
        // These checks are EXPECT and not ASSERT because the method returns a value, and a fatal
        // gtest assertion can only stand in a function that returns void.
        EXPECT_TRUE(World().LoadScene(Movie::SceneNames::Game));
        EXPECT_TRUE(World().RunUntil(
            [] {
                // The view does not exist until the scene has loaded, so null means "not yet" and
                // the wait goes on.
                MovieView* view = Engine::FindObjectOfType<MovieView>();
                return view != nullptr && view->AcceptsAnswer();
            },
            10.0, "the first question's answers"));
        World().RunFor(0.5);
        return View();
    }
    // Searches the scene on each call, so no test depends on a pointer from before the scene was
    // loaded.
    static MovieView& View() { return Require(Engine::FindObjectOfType<MovieView>(), "the quiz tab"); }

    // The index of a button that holds a wrong answer.
    static int WrongIndex(const MovieView& view) { return view.RightAnswerPos == 0 ? 1 : 0; }
    // Goes by the path that the view itself gives for the button, through the same input as a
    // player's tap. Contrast Press(), which acts on the button directly.
    bool TapAnswer(int index) { return World().Tap(View().AnswerButtonPath(index)); }
    static bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
        return object && object->activeInHierarchy();
    }
    // Reads the mark's own active flag and not that of its parents. A button without a child of
    // that name counts as unmarked.
    static bool MarkShown(const MovieView& view, int index, const char* mark) {
        const Engine::Transform* found = view.AnswerButtons[index]->transform()->Find(mark);
        return found != nullptr && found->sceneObject()->activeSelf();
    }
    // Counts by each button's own active flag, so the result stays the same when a parent of the
    // buttons is hidden.
    static int VisibleButtons(const MovieView& view) {
        return static_cast<int>(std::count_if(view.AnswerButtons.begin(), view.AnswerButtons.end(),
                                              [](const auto& b) { return b->sceneObject()->activeSelf(); }));
    }
    // Analytics lines of that event the device host wrote.
    int Events(const std::string& name) const {
        // Counts over the whole log so far, not since the last call. A test that cares about a
        // change must take the count beforehand, as the two-taps test does with its pass events.
        int count = 0;
        for (const GameServerTesting::Json& line : Analytics()) {
            // The empty default lets a line without a name pass through uncounted instead of
            // ending the test with an error.
            count += line.value("name", "") == name ? 1 : 0;
        }
        return count;
    }
    int Warnings(const std::string& fragment) const {
        const std::vector<std::string> lines = log.Of(Engine::LogType::Warning);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
    std::string ClipUrl(const std::string& path) { return World().ServerBaseUrl() + "/static" + path; }
    // Frames of game time that also leave the clip player's threads a moment of real time
    // each (a clip opens in tens of milliseconds); `look` runs before every frame.
    bool RunWithClips(const std::function<bool()>& done, double seconds, std::string_view what) {
        // The limit is in game time while the sleep is in real time: 5.0 at 60 frames a second is
        // about 300 frames, so the clip threads get at least 0.3 real seconds before the wait
        // gives up.
        return World().RunUntil(
            [&] {
                // Sleeping inside the condition gives the pause on each check. Without it the
                // frames could run through the whole limit before a clip had time to open.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            seconds, what);
    }
    void WatchFor(double seconds, const std::function<void()>& look) {
        // Assumes 60 frames to a second of game time, so 5.0 gives 300 frames. It runs to the end
        // whatever `look` sees, which suits checks that something does not happen.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            look();
            World().RunFrames(1);
        }
    }
    // Warnings of the quiz screen that a page it opened is not there.
    int MissingPage(const std::string& path) const {
        return Warnings("MovieView: the page " + path + " did not open");
    }
};

TEST_F(MovieViewTest, TheFirstQuestionPlaysItsClipAndShowsItsQuestionAnswersAndCounters) {
    MovieView& view = OpenQuizTab();
    const MovieModule& module = Require(MovieModule::Instance(), "the question module");
    // Fatal because the next line dereferences the optional.
    ASSERT_TRUE(module.currentInfo);
    const Movie::Server::QuestionInfo& info = *module.currentInfo;
    EXPECT_EQ(module.sceneObject(), view.sceneObject()) << "the module sits beside the screen";

    ASSERT_TRUE(RunWithClips([&] { return view.PlayState; }, 5.0, "the clip opened"));
    EXPECT_EQ(view.PlayUrl, info.video_url);
    EXPECT_TRUE(Require(view.MediaPlayer()).isPlaying());
    EXPECT_TRUE(Require(view.MediaPlayer()).isHeadless()) << "decoded without pictures";

    // One wrong answer makes two buttons and any other number is expected to make four, so the
    // server's question is taken to carry either one or three wrong answers.
    EXPECT_EQ(VisibleButtons(view), info.error_answers.size() == 1 ? 2 : 4);
    EXPECT_EQ(view.AnswerText[view.RightAnswerPos]->text(), info.right_answer);
    std::vector<std::string> wrong;
    // Relies on the visible buttons filling the lowest indexes without a gap, so that their count
    // is also the end of the range.
    for (int i = 0; i < VisibleButtons(view); ++i) {
        if (i != view.RightAnswerPos) {
            wrong.push_back(view.AnswerText[i]->text());
        }
    }
    // The places of the answers are drawn at random, so both lists are sorted and compared as sets
    // of texts, not by position.
    std::vector<std::string> sent = info.error_answers;
    std::sort(wrong.begin(), wrong.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(wrong, sent);

    // The labels are compared with the stored counters and not with fixed numbers. With 2 right
    // answers out of 5 needed, the text asks for 3 more, the icon shows 2/5 and the bar is 2 / 5 *
    // 473 = 189.2 wide.
    const int32_t played = LocalStorage::ScbQuestionId().Value();
    const int32_t right = LocalStorage::ScbCorrectNum().Value();
    const int32_t need = LocalStorage::ScbNextWheelRewardNeedCount().Value();
    const Engine::Transform& panel = Require(view.MoviePanel.Get());
    // Both the child and its Text component are required under the same path, so either one
    // missing is reported by the place it should be in.
    const auto textAt = [&panel](const char* path) {
        return Require(Require(panel.Find(path), path).sceneObject()->GetComponent<Engine::Text>(), path)
            .text();
    };
    // The counter holds the questions already played, so the question on screen is one higher: 0
    // played shows question 1.
    EXPECT_EQ(textAt("TopFrame/level"), Engine::Format("第 <color=#FFCF64>{0}</color> 题", played + 1));
    EXPECT_EQ(textAt("TopFrame/correct"), Engine::Format("答对: <color=#7AFF4A>{0}</color>", right));
    EXPECT_EQ(textAt("Progress/text"),
              Engine::Format("继续答对<color=#FFE35D>{0}</color>道题，再次提现哦", need - right));
    EXPECT_EQ(textAt("Progress/icon_red/info"),
              Engine::Format("<color=#FFC03E>{0}</color>/{1}", right, need));
    const auto* bar = panel.Find("Progress/barBg/bar_473")->sceneObject()->rectTransform();
    // Both counters are cast before dividing, since an integer division would give 0 for any count
    // below the need.
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, static_cast<float>(right) / static_cast<float>(need) * 473.0f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 32.0f);
    EXPECT_TRUE(World().RunUntil([this] { return Events("cus_level_sum") >= 1; }, 2.0, "cus_level_sum"));
    // The event checked next belongs to the very first question, so the test stops here if the
    // player has played any.
    ASSERT_EQ(played, 0) << "a new player";
    EXPECT_TRUE(World().RunUntil([this] { return Events("cus_level1") >= 1; }, 2.0, "cus_level1"));
}

TEST_F(MovieViewTest, AWithdrawalChanceLightsTheRedPacketWhoseTapOpensTheWithdrawTab) {
    MovieView& view = OpenQuizTab();
    const auto active = [](const std::string& path) {
        const Engine::SceneObject* object = TestSupport::TestWorld::Find("Canvas/MainScreen/" + path);
        // Takes the parents into account: an active icon under a hidden panel counts as not shown.
        // So does a path that finds nothing.
        return object != nullptr && object->activeInHierarchy();
    };
    const std::string progress = "Views/MovieView/Content/MoviePanel/Progress/";
    // No frame runs between setting the value and the checks, so the screen has to react within
    // SetValue itself, both when the chance comes and when it goes.
    LocalStorage::ScbHasWheelReward().SetValue(1);
    EXPECT_TRUE(active(progress + "red_guide"));
    EXPECT_TRUE(active("TopBar/Cash/tip")) << "the cash button's tip";
    EXPECT_TRUE(view.RedPocketSeq.IsActive()) << "the icon shakes";
    LocalStorage::ScbHasWheelReward().SetValue(0);
    EXPECT_FALSE(active(progress + "red_guide"));
    EXPECT_FALSE(active("TopBar/Cash/tip"));
    EXPECT_FALSE(view.RedPocketSeq.IsActive());

    // The clip must be playing before the tap. Otherwise the last check, that it is paused, would
    // hold without the tab having done anything.
    ASSERT_TRUE(RunWithClips([&] { return view.PlayState; }, 5.0, "the clip opened"));
    ASSERT_TRUE(view.MediaPlayer()->isPlaying());
    ASSERT_TRUE(World().Tap("Canvas/MainScreen/" + progress + "icon_red"));
    EXPECT_EQ(Require(Movie::UI::CommonUIController::Existing()).curToggleName, "MeView");
    EXPECT_FALSE(view.IsShown());
    EXPECT_FALSE(Require(view.MediaPlayer()).isPlaying()) << "the hidden tab's clip pauses";
}

TEST_F(MovieViewTest, TheKeyWordOfTheQuestionIsHighlightedWhereverItStands) {
    MovieView& view = OpenQuizTab();
    const std::string mark = "<size=18><color=#FFD722>配乐</color></size>";
    struct Case {
        const char* question;
        const char* point;
        std::string shown;
    };
    // The cases cover one hit, two hits in one question, an empty key word and a key word that
    // does not occur. The last two must leave the text as it was; in particular an empty key word
    // must not match between the characters.
    for (const Case& c :
         std::vector<Case>{{"这部电影的配乐是谁创作的？", "配乐", "这部电影的" + mark + "是谁创作的？"},
                           {"配乐与配乐", "配乐", mark + "与" + mark},
                           {"这段片段出自哪部电影？", "", "这段片段出自哪部电影？"},
                           {"没有关键词", "配乐", "没有关键词"}}) {
        view.InitQuestion(c.question, c.point);
        EXPECT_EQ(view.QuestionText->text(), c.shown) << c.question;
    }
}

TEST_F(MovieViewTest, TwoQuickTapsOnTwoButtonsCountOnlyTheFirst) {
    MovieView& view = OpenQuizTab();
    const int wrong = WrongIndex(view);
    const int right = view.RightAnswerPos;
    // Taken before the taps, so that the later comparison shows whether the second tap added a
    // pass.
    const int passesBefore = Events("cus_level_pass_sum");
    // The second tap lands in the frame after the first.
    ASSERT_TRUE(TapAnswer(wrong));
    // The second tap is on the right answer on purpose: if it got through, it would leave a "true"
    // mark, a particle burst and a pass event, all of which are checked below.
    ASSERT_TRUE(TapAnswer(right));
    World().RunFor(1.0);

    EXPECT_TRUE(view.BtnLock);
    EXPECT_TRUE(MarkShown(view, wrong, "false"));
    EXPECT_FALSE(MarkShown(view, right, "true"));
    // The view remembers the mark it switched on, and that must be the one on the first button
    // tapped.
    EXPECT_EQ(view.AnswerEffect.Get(), view.AnswerButtons[wrong]->transform()->Find("false")->sceneObject());
    EXPECT_FALSE(Require(view.AnswerParticleSystem.Get()).isPlaying());
    EXPECT_FALSE(Require(view.MediaPlayer()).isPlaying()) << "the clip pauses on the answer";
    ASSERT_TRUE(
        World().RunUntil([this] { return Events("cus_level_fail_sum") >= 1; }, 2.0, "the fail event"));
    // The wait above ends at the first fail event. The extra half second gives a second one time
    // to arrive before the exact count is checked.
    World().RunFor(0.5);
    EXPECT_EQ(Events("cus_level_fail_sum"), 1);
    EXPECT_EQ(Events("cus_level_pass_sum"), passesBefore);

    // The fail popup's retry (after its video): the same answers, unlocked.
    Movie::UI::Common::UIGameFailPopup& fail =
        Require(TestSupport::TestWorld::FindPage<Movie::UI::Common::UIGameFailPopup>());
    ASSERT_TRUE(fail.OnRestartAction) << "the screen hands the popup its retry";
    // Calls the action that the screen gave to the popup, so the retry runs here without its
    // video.
    fail.OnRestartAction();
    fail.Close();
    World().RunFrames(2);
    EXPECT_FALSE(view.BtnLock);
    EXPECT_FALSE(MarkShown(view, wrong, "false"));
    // A retry must not shuffle again. The right answer stays where it was, so the index saved
    // before the first tap still serves for the next one.
    EXPECT_EQ(view.RightAnswerPos, right);
    ASSERT_TRUE(TapAnswer(right));
    EXPECT_TRUE(MarkShown(view, right, "true"));
    EXPECT_TRUE(Require(view.AnswerParticleSystem.Get()).isPlaying()) << "the burst on a right answer";
    // The burst is moved to the height of the tapped button, so it has to follow whichever place
    // the right answer took.
    EXPECT_EQ(view.AnswerParticleSystem->transform()->localPosition().y,
              view.AnswerButtons[right]->transform()->localPosition().y);
}

TEST_F(MovieViewTest, TwoButtonsForOneWrongAnswerFourForThreeAndTheRightOneOnEachAsOften) {
    MovieView& view = OpenQuizTab();
    struct Case {
        std::vector<std::string> wrong;
        int buttons;
    };
    // Large enough for the shares to settle, and the seeds are fixed, so each run draws the same
    // places.
    constexpr int kSeeds = 400;
    for (const Case& c :
         std::vector<Case>{{{"乙"}, 2}, {{"乙", "丙", "丁"}, 4}, {{"乙", "丙"}, 3}, {{}, 1}}) {
        SCOPED_TRACE(c.buttons);
        std::array<int, 4> landed{};
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            // The seed is set before InitAnswer because that call draws the place of the right
            // answer.
            view.SetRandomSeed(seed);
            view.InitAnswer("甲", c.wrong);
            ASSERT_EQ(VisibleButtons(view), c.buttons);
            // Fatal because this position is used as an index into the tally below.
            ASSERT_LT(view.RightAnswerPos, c.buttons);
            ASSERT_EQ(view.AnswerText[view.RightAnswerPos]->text(), "甲");
            ++landed[view.RightAnswerPos];
        }
        // Each place within a fifth of its fair share.
        for (int i = 0; i < c.buttons; ++i) {
            // Integer arithmetic throughout. Four buttons give 100 each with 20 either way, so 80
            // to 120 passes; three give 133 with 26 either way; a single button must take all 400.
            EXPECT_NEAR(landed[i], kSeeds / c.buttons, kSeeds / c.buttons / 5) << "place " << i;
        }
    }
    view.InitAnswer("甲", {"乙", "丙", "丁"});
    // The lock is off as soon as the answers are laid out, while the buttons are still at scale
    // zero. AcceptsAnswer is checked only after they have had 0.6 s to grow.
    EXPECT_FALSE(view.BtnLock);
    EXPECT_EQ(view.AnswerButtons[0]->transform()->localScale().x, 0.0f) << "buttons grow in";
    World().RunFor(0.6);
    EXPECT_TRUE(view.AcceptsAnswer());
}

TEST_F(MovieViewTest, TheHintShakesTheRightAnswerAfterFiveSecondsOnlyBeforeQuestionTwenty) {
    MovieView& view = OpenQuizTab();
    struct Case {
        int32_t questionId;
        bool hinted;
    };
    // The stored number counts questions played, so 19 is the twentieth question on screen and the
    // last with a hint; 20 is the first without one.
    for (const Case& c : std::vector<Case>{{0, true}, {19, true}, {20, false}, {57, false}}) {
        SCOPED_TRACE(c.questionId);
        // The number is set before InitAnswer so that the answers laid out next, and the hint
        // timed from them, belong to this case.
        LocalStorage::ScbQuestionId().SetValue(c.questionId);
        view.InitAnswer("甲", {"乙", "丙", "丁"});
        World().RunFor(4.8);
        EXPECT_FALSE(view.AnswerTipSeq.IsActive()) << "never before 5 s";
        // Brings the time since InitAnswer to 5.2 s, just past the 5 s mark, while the check
        // before it stood at 4.8 s.
        World().RunFor(0.4);
        EXPECT_EQ(view.AnswerTipSeq.IsActive(), c.hinted);
        World().RunFor(1.0);  // past the hint's 0.75 s wait, into its shake
        // Looked up after InitAnswer, since each call may put the right answer on another button.
        Engine::Transform* hinted = view.AnswerButtons[view.RightAnswerPos]->transform();
        // A scale of exactly 1 is the resting state, so any other value shows that the shake is
        // under way.
        EXPECT_EQ(hinted->localScale().x != 1.0f, c.hinted);
        view.ShowAnswerTip(false);  // a guide takes over: the hint stops, the button is whole
        EXPECT_FALSE(view.AnswerTipSeq.IsActive());
        EXPECT_EQ(hinted->localScale().x, 1.0f);
    }
}

TEST_F(MovieViewTest, ARedPacketBubbleComesAtQuestionFiveEvenWithOneShownAndNeverBefore) {
    MovieView& view = OpenQuizTab();
    Engine::Transform& content = Require(view.Content.Get());
    const auto bubbles = [&content] {
        std::vector<Engine::SceneObject*> found;
        for (size_t i = 0; i < content.childCount(); ++i) {
            Engine::SceneObject* child = content.GetChild(i)->sceneObject();
            // A destroyed bubble can stay among the children for a while, so those on their way
            // out are left out of the count.
            if (child->name() == "qipao" && !child->IsBeingDestroyed()) {
                found.push_back(child);
            }
        }
        return found;
    };
    // Each seed moves the question number away and back, so each is one new number.
    const auto visit = [&](int32_t questionId, uint32_t seeds) {
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            view.SetRandomSeed(seed);
            // Setting the number it already has would be no change, so a value that is no real
            // question number goes in between.
            LocalStorage::ScbQuestionId().SetValue(-1);
            LocalStorage::ScbQuestionId().SetValue(questionId);
        }
        // No frame runs inside the loop, so the bubbles appear only after all the visits.
        // RedPacketGO therefore keeps the value set by the case for every seed, and a bubble from
        // one visit cannot hold back the next.
        World().RunFrames(10);  // the bubbles' template loads in a later frame
    };
    const auto clear = [&] {
        for (Engine::SceneObject* bubble : bubbles()) {
            Engine::Destroy(bubble);
        }
        World().RunFrames(2);
    };
    // The view is only asked whether RedPacketGO holds something, so a plain live object is enough
    // to stand for a bubble on screen.
    Engine::SceneObject* shown = Engine::SceneObject::Create("shown bubble");
    struct Case {
        int32_t questionId;
        bool bubbleShown;
        size_t created;  // over 30 seeds
    };
    // Question 5 gives a bubble on each visit, 30 for 30 seeds, whether or not one is shown.
    // Question 8 with one shown gives none at all, where the draw would otherwise give about ten.
    for (const Case& c :
         std::vector<Case>{{0, false, 0}, {4, false, 0}, {5, false, 30}, {5, true, 30}, {8, true, 0}}) {
        SCOPED_TRACE(c.questionId);
        // Bubbles left by the case before would be added to this one's count.
        clear();
        view.RedPacketGO = c.bubbleShown ? shown : nullptr;
        visit(c.questionId, 30);
        EXPECT_EQ(bubbles().size(), c.created);
    }
    // Past question 5 with no bubble on screen: one chance in three.
    clear();
    view.RedPacketGO = nullptr;
    visit(12, 300);
    // A third of 300 visits is 100, and 75 to 125 is accepted. The seeds are fixed, so the count
    // does not vary from run to run.
    EXPECT_NEAR(static_cast<double>(bubbles().size()), 100.0, 25.0);
    ASSERT_FALSE(bubbles().empty());
    EXPECT_TRUE(view.RedPacketGO) << "the last bubble is the one on screen";
    Engine::Destroy(view.RedPacketGO.Get());
    World().RunFrames(2);
    // The reference is not cleared by the test; it reads as empty because the object it pointed to
    // is destroyed.
    EXPECT_FALSE(view.RedPacketGO) << "a collected bubble is no longer on screen";
}

TEST_F(MovieViewTest, TheWithdrawTargetFollowsTheQuestionNumber) {
    struct Case {
        int32_t questionId;
        int32_t target;
    };
    // The neighbouring numbers pin the steps: 5 is the last with target 5, 6 the first with 20,
    // 100 the last with 20 and 101 the first with 30.
    for (const Case& c : std::vector<Case>{{0, 5}, {5, 5}, {6, 20}, {100, 20}, {101, 30}, {400, 30}}) {
        LocalStorage::ScbQuestionId().SetValue(c.questionId);
        // A static function that reads the stored number on each call, so this test needs no open
        // tab.
        EXPECT_EQ(MovieView::WithDrawTarget(), c.target) << c.questionId;
    }
}

TEST_F(MovieViewTest, PerQuestionEventsGoForTheFirstTwentyQuestionsThenEveryTenthUpToTwoHundred) {
    struct Case {
        int32_t questionId;
        bool sent;
    };
    // The argument counts from zero: 19 is question 20, 28 is question 29 and not sent, 29 is
    // question 30 and sent. 199 is question 200, the last to be sent, and 209 is question 210, a
    // tenth one past the limit.
    for (const Case& c : std::vector<Case>{{0, true},
                                           {19, true},
                                           {20, false},
                                           {28, false},
                                           {29, true},
                                           {189, true},
                                           {199, true},
                                           {209, false}}) {
        EXPECT_EQ(MovieView::SendsPerQuestionEvent(c.questionId), c.sent) << c.questionId;
    }
}

// The toasts of the clip, as they appear: a new toast page each time.
class ToastWatch {
public:
    explicit ToastWatch(std::string text) : m_text(std::move(text)) {}
    // To be called every frame, since a toast that comes and goes between two calls is missed.
    // Each page is judged once, on the first look at it, and its time is noted if the text
    // matches.
    void Look() {
        auto* toast = TestSupport::TestWorld::FindPage<Movie::UI::Common::UIToastPopup>();
        if (toast != nullptr && toast != m_last.Get() && toast->MessageLbl->text() == m_text) {
            times.push_back(Engine::Time::time());
        }
        // Updated whatever the text, and also when there is no toast, so the next page is compared
        // with what was on screen a frame ago.
        m_last = toast;
    }
    // Game time, so the gaps do not depend on how fast the test machine runs.
    std::vector<double> times;

private:
    std::string m_text;
    Engine::Ref<Movie::UI::Common::UIToastPopup> m_last;
};

TEST_F(MovieViewTest, AClipThatNeverOpensIsTriedAgainEveryTwoSecondsWithItsToast) {
    MovieView& view = OpenQuizTab();
    const std::string dead = ClipUrl(kDeadClip);
    ToastWatch retries(MovieView::kClipRetryToast);
    view.InitVideo(dead);
    // The result is not used here; the exact count is asserted right after. Four toasts make three
    // gaps of at most 2.6 s, or 7.8 s in all, which leaves room within the 12 s.
    RunWithClips(
        [&] {
            retries.Look();
            return retries.times.size() >= 4;
        },
        12.0, "four attempts");
    ASSERT_EQ(retries.times.size(), 4u);
    // Two seconds after each failure, which itself takes the few frames of an attempt.
    for (size_t i = 1; i < retries.times.size(); ++i) {
        const double gap = retries.times[i] - retries.times[i - 1];
        EXPECT_GE(gap, 2.0) << "attempt " << i;
        EXPECT_LT(gap, 2.6) << "attempt " << i;
    }
    EXPECT_EQ(view.PlayUrl, dead);
    EXPECT_FALSE(view.PlayState);

    // A new clip ends the retries of the old one.
    const std::string good = Require(MovieModule::Instance()).currentInfo->video_url;
    view.InitVideo(good);
    ASSERT_TRUE(RunWithClips([&] { return view.PlayState; }, 5.0, "the good clip"));
    const size_t seen = retries.times.size();
    // Longer than one gap between retries at its slowest, 2.6 s, so a retry of the old clip that
    // was still pending would add a toast.
    WatchFor(5.0, [&] { retries.Look(); });
    EXPECT_EQ(retries.times.size(), seen);
    EXPECT_EQ(Require(view.MediaPlayer()).url(), good);
    EXPECT_TRUE(view.PlayState);
}

// The clip URL comes from the server: it may not name a file on the device.
TEST_F(MovieViewTest, AClipUrlThatNamesAFileOnTheDeviceIsNotOpened) {
    MovieView& view = OpenQuizTab();
    const std::string local = std::string(MQ_SOURCE_DIR) + "/tests/fixtures/media/clip.mp4";
    // Tried both as a bare path and with a file scheme, since either form can name a local file.
    for (const std::string& url : {local, "file://" + local}) {
        SCOPED_TRACE(url);
        view.InitVideo(url);
        Engine::VideoPlayer& player = Require(view.MediaPlayer());
        // The refusal shows as a state of the player some frames after InitVideo, so it has to be
        // waited for. The retry toast is not looked at here.
        ASSERT_TRUE(RunWithClips([&] { return player.state() == Engine::VideoPlayer::State::Failed; }, 5.0,
                                 "the refusal"));
        EXPECT_FALSE(view.PlayState);
        EXPECT_FALSE(player.error().empty());
    }
}

TEST_F(MovieViewTest, AnEmptyClipUrlIsToastedOnceAndNotTried) {
    MovieView& view = OpenQuizTab();
    ToastWatch noClip(MovieView::kNoClipToast);
    ToastWatch retries(MovieView::kClipRetryToast);
    view.InitVideo("");
    // Both texts are watched in the same frames. Five seconds is enough for a first retry, so an
    // empty URL treated as a failed clip would be seen.
    WatchFor(5.0, [&] {
        noClip.Look();
        retries.Look();
    });
    EXPECT_EQ(noClip.times.size(), 1u);
    EXPECT_TRUE(retries.times.empty());
    // Opening the tab had already started the question's own clip, so Closed also means that the
    // empty URL replaced it.
    EXPECT_EQ(Require(view.MediaPlayer()).state(), Engine::VideoPlayer::State::Closed);
}

TEST_F(MovieViewTest, HidingTheTabPausesTheClipAndShowingItPlaysTheLastClipAgain) {
    MovieView& view = OpenQuizTab();
    ASSERT_TRUE(RunWithClips([&] { return view.PlayState; }, 5.0, "the clip opened"));
    const std::string url = view.PlayUrl;
    view.Hide();
    EXPECT_FALSE(Require(view.MediaPlayer()).isPlaying());
    EXPECT_FALSE(view.IsShown());
    view.Show();
    // Showing the tab opens the clip from the start, so the flag left from the first opening must
    // be cleared at once. Otherwise the next wait would end immediately.
    EXPECT_FALSE(view.PlayState) << "opening again";
    ASSERT_TRUE(RunWithClips([&] { return view.PlayState; }, 5.0, "the clip opened again"));
    EXPECT_EQ(view.PlayUrl, url);
    EXPECT_TRUE(view.MediaPlayer()->isPlaying());
}

TEST_F(MovieViewTest, AClipThatOpensAfterTheAnswerWaitsForTheRetryToPlay) {
    MovieView& view = OpenQuizTab();
    const std::string url = Require(MovieModule::Instance()).currentInfo->video_url;
    view.InitVideo(url);
    // Pressed directly, with no frame run after InitVideo, so the answer comes before the clip
    // reports itself open.
    view.AnswerButtons[WrongIndex(view)]->Press();  // answered while the clip still opens
    ASSERT_TRUE(RunWithClips([&] { return view.PlayState; }, 5.0, "the clip opened"));
    // A few frames in which a clip that started by itself on opening would be seen playing.
    World().RunFrames(5);
    EXPECT_FALSE(Require(view.MediaPlayer()).isPlaying());
    view.RestartQuestion();
    World().RunFrames(2);
    EXPECT_TRUE(view.MediaPlayer()->isPlaying()) << "the retry plays it";
}

TEST_F(MovieViewTest, WhenTheCountersFailAfterARightAnswerTheNetworkPopupRetriesTheWholeStep) {
    MovieView& view = OpenQuizTab();
    // Saved before the network is taken down, so that the same settings can be put back for the
    // retry.
    const Movie::Server::ServerSettings online = Movie::Server::ServerManager::Settings();
    TakeNetworkDown();
    ASSERT_TRUE(TapAnswer(view.RightAnswerPos));
    ASSERT_TRUE(World().RunUntil([] { return TestSupport::TestWorld::FindPage<Movie::UI::UINetworkPopup>(); },
                                 10.0, "the network popup"));
    // An open lock would let the player answer the same question again while its counters are
    // still outstanding.
    EXPECT_TRUE(view.BtnLock) << "the answers stay locked meanwhile";
    EXPECT_EQ(TestSupport::TestWorld::FindPage<Movie::UI::Common::UIGameSuccessPopup>(), nullptr)
        << "no success popup before the step succeeds";
    const std::vector<std::string> errors = log.Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("the answer counters did not arrive after a right answer") != std::string::npos;
    })) << log.All();

    Movie::Server::ServerManager::SetSettings(online);
    // One tap has to carry the step to its end: the counters arrive, then the success popup opens
    // and the pass event is sent.
    ASSERT_TRUE(World().Tap("Canvas_Popup/networkPopup/Content/ReTryBtn"));
    ASSERT_TRUE(World().RunUntil(
        [] { return TestSupport::TestWorld::FindPage<Movie::UI::Common::UIGameSuccessPopup>() != nullptr; },
        10.0, "the success popup"));
    ASSERT_TRUE(
        World().RunUntil([this] { return Events("cus_level_pass_sum") >= 1; }, 2.0, "the pass event"));
    EXPECT_TRUE(view.BtnLock);
}

TEST_F(MovieViewTest, EachChallengeMilestoneOpensTheChallengePopupOncePerInstallation) {
    MovieView& view = OpenQuizTab();
    // Whether the challenge popup came up; it is closed again for the next case.
    const auto opened = [this] {
        World().RunFor(0.5);
        Movie::UI::UIChallengePopup* popup = TestSupport::TestWorld::FindPage<Movie::UI::UIChallengePopup>();
        if (popup != nullptr) {
            popup->Close();
            World().RunFor(0.3);
        }
        // Only compared with null, because the page may no longer exist after Close and the wait.
        return popup != nullptr;
    };
    struct Case {
        int32_t correct;
        bool opens;
    };
    // The order matters. The first 14 leaves its mark in PlayerPrefs, and the second 14 must find
    // it and stay quiet. 13 and 51 are neighbours of milestones that must not open anything.
    for (const Case& c : std::vector<Case>{{13, false}, {14, true}, {14, false}, {50, true}, {51, false}}) {
        SCOPED_TRACE(c.correct);
        LocalStorage::ScbQuestionId().SetValue(30);  // no guide at this number
        LocalStorage::ScbCorrectNum().SetValue(c.correct);
        // Called directly after both counters are set, since it decides from their current values.
        view.InitGuide();
        EXPECT_EQ(opened(), c.opens);
    }
    // Local data wiped (a reinstall): the milestone counts again.
    Engine::PlayerPrefs::DeleteKey("AutoChallenge14");
    // The test removes the mark of milestone 14 alone, so the same count that was quiet before
    // must open the popup again.
    LocalStorage::ScbCorrectNum().SetValue(14);
    view.InitGuide();
    EXPECT_TRUE(opened());
}

TEST_F(MovieViewTest, TheGuideScheduleOpensTheSpotlightGuidesAtTheirQuestions) {
    MovieView& view = OpenQuizTab();
    struct Case {
        int32_t questionId;
        const char* target;  // the guide's placeholder, or nullptr for no guide
    };
    for (const Case& c :
         std::vector<Case>{{1, nullptr}, {2, "challenge"}, {7, "sign"}, {9, "rank"}, {10, nullptr}}) {
        SCOPED_TRACE(c.questionId);
        LocalStorage::ScbQuestionId().SetValue(c.questionId);
        // Zero right answers is no milestone, so the challenge popup cannot come up in place of
        // the guide under test.
        LocalStorage::ScbCorrectNum().SetValue(0);
        view.InitGuide();
        World().RunFor(0.5);
        Movie::UI::Common::UIGameGuide* guide =
            TestSupport::TestWorld::FindPage<Movie::UI::Common::UIGameGuide>();
        // Compares presence both ways: a missing guide and an unexpected one each end the test
        // here.
        ASSERT_EQ(guide != nullptr, c.target != nullptr);
        if (guide != nullptr) {
            EXPECT_EQ(Require(guide->target.Get()).sceneObject()->name(), c.target);
            guide->Close();
            // Lets the closed guide go away. Otherwise the next case could find it, and a case
            // that expects no guide would fail.
            World().RunFor(0.5);
        }
    }
}

TEST_F(MovieViewTest, TheRankWalkThroughStopsWhenThePlayerTouchesTheScreenBeforeTheBoardHasLoaded) {
    using Movie::UI::Common::UIGameGuide;
    using TestSupport::TestWorld;
    // The board stays empty until the test loads it, so the walk-through waits for it.
    Movie::ABTest::ABTestManager::Instance().rankShow.reset();
    MovieView& view = OpenQuizTab();
    // The quiz tab takes its counters from the server when it shows again: a milestone of
    // right answers there, so the auto-challenge is due once the walk-through is over.
    SetServerAnswers(20, 14);
    // A guide that is already closing can still be found as a page, so it counts only while
    // isClose is unset and its target has the given name.
    const auto guideOn = [](const char* target) {
        UIGameGuide* guide = TestWorld::FindPage<UIGameGuide>();
        return guide != nullptr && guide->target && guide->target->sceneObject()->name() == target &&
               !guide->isClose;
    };
    // Whether `seen` comes to hold within that much game time (no failure when it does not).
    const auto comes = [this](const std::function<bool()>& seen, double seconds) {
        // Looks before each frame and once more after the last, so something that comes true in
        // the final frame still counts.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (seen()) {
                return true;
            }
            World().RunFrames(1);
        }
        return seen();
    };
    // The same walk-through twice: first left alone, so that the rank row's guide, the quiz tab's
    // guide and the challenge popup follow one another, then with a touch that must stop all
    // three.
    for (const bool touchWhileLoading : {false, true}) {
        SCOPED_TRACE(touchWhileLoading ? "touched" : "untouched");
        // The untouched round uses up the milestone. Without this the missing popup of the touched
        // round would prove nothing.
        Engine::PlayerPrefs::DeleteKey("AutoChallenge14");
        // 9 is the number at which the schedule opens the rank guide, and 14 right answers keep a
        // milestone waiting behind it.
        LocalStorage::ScbQuestionId().SetValue(9);
        LocalStorage::ScbCorrectNum().SetValue(14);
        view.InitGuide();
        ASSERT_TRUE(World().RunUntil([&] { return guideOn("rank"); }, 3.0, "the rank tab's guide"));
        World().RunFor(2.5);  // the hole is on the tab
        ASSERT_TRUE(World().Tap("UIRoot/Canvas_Top/UIGameGuide/steps/rank")) << "a tap inside the hole";
        ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UIGameGuide>() == nullptr; }, 2.0,
                                     "the rank guide to close"));
        World().RunFor(0.5);
        if (touchWhileLoading) {
            const Engine::Vector2 middle = Engine::Input::ScreenCenterOf(
                Require(TestWorld::Find("Canvas/MainScreen/Views"), "the views").rectTransform());
            // Pointer down and up are sent separately with frames between them, so the screen sees
            // a held press and then its release.
            Engine::Input::SimulatePointerDown(middle);
            World().RunFrames(2);
            Engine::Input::SimulatePointerUp(middle);
            World().RunFrames(2);
        }
        // The controller holds the tab under a more general type, and the cast yields null if it
        // is another view, which the next line requires against.
        auto* tasks = dynamic_cast<Movie::UIView::TaskView*>(
            Require(Movie::UIView::ViewController::Instance(), "the views").taskView.Get());
        auto& board = Require(Require(tasks, "the task tab").leaderboard.Get(), "the board");
        // Loading starts here, after the touch, so the touch falls while the walk-through is still
        // waiting for the board.
        board.Init();
        ASSERT_TRUE(World().RunUntil([&] { return board.data().has_value(); }, 5.0, "the board's data"));

        const bool ownRowGuide = comes([&] { return guideOn("rankSelf"); }, 2.0);
        EXPECT_EQ(ownRowGuide, !touchWhileLoading);
        if (ownRowGuide) {
            const Movie::Server::RankMeInfo& me = board.data()->self_info;
            // The expected text is built from the board's own data. The reward is divided by 100
            // for display, so a reward_cash of 500 reads as 5.
            EXPECT_EQ(TestWorld::FindPage<UIGameGuide>()->infoText,
                      Engine::Format("恭喜,当前排名第{0},保持当前排名,明日可领取奖励{1}元红包", me.ranking,
                                     me.reward_cash / 100));
            ASSERT_TRUE(World().RunUntil([&] { return guideOn("movie"); }, 7.0, "the quiz tab's guide"))
                << "the own row's guide closes by itself";
            World().RunFor(2.0);
            ASSERT_TRUE(World().Tap("UIRoot/Canvas_Top/UIGameGuide/steps/movie"));
        } else {
            // Watches for the same 7 s in which the untouched round is given its next guide, and
            // accepts no guide of any target.
            EXPECT_FALSE(comes([] { return TestWorld::FindPage<UIGameGuide>() != nullptr; }, 7.0))
                << "no further guide of the walk-through";
        }
        // Waits up to 2 s for the popup and then returns it, or null. The result of the wait is
        // dropped, since a popup that stays away is the right outcome of the touched round.
        auto* challenge = [&]() -> Movie::UI::UIChallengePopup* {
            comes([] { return TestWorld::FindPage<Movie::UI::UIChallengePopup>() != nullptr; }, 2.0);
            return TestWorld::FindPage<Movie::UI::UIChallengePopup>();
        }();
        EXPECT_EQ(challenge != nullptr, !touchWhileLoading) << "a touch also skips the milestone's popup";
        if (challenge != nullptr) {
            challenge->Close();
            // Gives the popup time to close before the next round starts its own guide.
            World().RunFor(0.5);
        }
    }
    // The manager is a shared instance, so the value is cleared again for whatever runs after this
    // test in the same process.
    Movie::ABTest::ABTestManager::Instance().rankShow.reset();
}

}  // namespace
