/*
 * Checks the popup that follows a right answer and the two ways to take its reward: once as it is,
 * or doubled by a video. Leaving the popup reports the pass, credits the reward and brings the
 * next question. The tests compare the server's cash and played count with the questions shown, to
 * prove that nothing is counted twice. A failed pass report holds the popup back, whereas a failed
 * credit lets the round move on and can be retried later. The remaining tests set stored values
 * before the popup opens and check which parts appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "tests/game/Movie/UI/Common/RoundResultTestSupport.hpp"

namespace {

using Movie::LocalStorage;
using Movie::UI::UINetworkPopup;
using Movie::UI::Common::UIGameSuccessPopup;
using Movie::UI::Common::UIRVToastPopup;
using RoundResultTesting::RoundResultTest;
using TestSupport::TestWorld;

constexpr const char* kPopup = "Canvas_Popup/UIGameSuccessPopup/";
constexpr const char* kNext = "Canvas_Popup/UIGameSuccessPopup/Content/NextQuestionBtn";
constexpr const char* kDouble = "Canvas_Popup/UIGameSuccessPopup/Content/RestartAdsBtn";

class UIGameSuccessPopupTest : public RoundResultTest {
public:
    // The first question on screen, then the popup as a right answer opens it; its
    // buttons are in place once the take button has grown (3 s).
    Engine::Ref<UIGameSuccessPopup> AnswerRight() {
        StartQuestions();
        Engine::Ref<UIGameSuccessPopup> page = Open<UIGameSuccessPopup>(UIGameSuccessPopup::kPath);
        World().RunFor(3.4);
        return page;
    }
    bool PopupGone() const { return TestWorld::FindPage<UIGameSuccessPopup>() == nullptr; }
    // Waits for the next question to reach the screen.
    void WaitForNextQuestion() {
        // Waits for both conditions, since the popup's end and the next question need not fall in
        // the same frame. A failed assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(World().RunUntil([this] { return PopupGone() && shown->size() >= 2; }, 15.0,
                                     "the popup closed and the next question shown"));
    }
};

TEST_F(UIGameSuccessPopupTest, ShowsTheRewardOfTheQuestionAndThePlayersBalances) {
    // Cash is kept in hundredths, so 1234 reads 12.34, while coins are shown as they are. Both are
    // set before the popup opens.
    Movie::Data::PlayerData::Instance().Cash().SetValue(1234);
    Movie::Data::PlayerData::Instance().Coin().SetValue(56);
    Engine::Ref<UIGameSuccessPopup> page = AnswerRight();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Reward(), kReward);
    EXPECT_EQ(TextAt(std::string(kPopup) + "Content/Amount/moneytext"), "0.30元");
    EXPECT_EQ(TextAt(std::string(kPopup) + "TopBar/Cash/info"), "12.34");
    EXPECT_EQ(TextAt(std::string(kPopup) + "TopBar/Coin/info"), "56");
    EXPECT_TRUE(Shows(kDouble));
    EXPECT_FALSE(Shows(std::string(kPopup) + "ComboLbl")) << "no combo for a first right answer";
    World().Screenshot(DataDir() / "success.png");
}

TEST_F(UIGameSuccessPopupTest, TakingCreditsTheRewardOnceAndALaterTapOrVideoRewardDoesNothing) {
    LoadAds();
    Engine::Ref<UIGameSuccessPopup> page = AnswerRight();
    const std::string first = shown->front();
    ASSERT_TRUE(World().Tap(kNext));
    // Without this pause the click throttle could swallow the second tap, and the test would not
    // show that the popup itself ignores it.
    World().RunFor(0.6);
    World().Tap(kNext);                 // a second tap, past the click throttle
    ASSERT_TRUE(World().Tap(kDouble));  // the video plays on and rewards late
    WaitForNextQuestion();
    // Gives the video's late reward time to arrive, so that a second credit would show in the sums
    // below.
    World().RunFor(2.0);

    // The server's balance and the local one are checked separately, as either could be credited
    // twice without the other.
    EXPECT_EQ(ServerCash(), kReward);
    EXPECT_EQ(Movie::Data::PlayerData::Instance().Cash().Value(), kReward);
    EXPECT_EQ(ServerQuestionsPlayed(), 1) << "the pass is reported once";
    EXPECT_EQ(shown->size(), 2u);
    EXPECT_NE(shown->back(), first);
    EXPECT_EQ(TestWorld::FindPage<UIRVToastPopup>(), nullptr) << "a taken reward is not toasted";
}

TEST_F(UIGameSuccessPopupTest, DoublingThirtyFenSubmitsSixtyAndToastsIt) {
    LoadAds();
    Engine::Ref<UIGameSuccessPopup> page = AnswerRight();
    ASSERT_TRUE(World().Tap(kDouble));
    // The Ref is tested first because it becomes empty once the page is gone. The lock marks the
    // arrival of the reward, when the amount has changed from 0.30 to 0.60 but the popup is still
    // there to be read.
    ASSERT_TRUE(World().RunUntil([&] { return page && page->islock; }, 10.0, "the video's reward"));
    EXPECT_EQ(TextAt(std::string(kPopup) + "Content/Amount/moneytext"), "0.60元");
    EXPECT_TRUE(page->showedRv);

    ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UIRVToastPopup>() != nullptr; }, 15.0,
                                 "the reward toast"));
    // The toast comes after the popup has closed, so both can be checked at the same moment.
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(TextAt("Canvas_Popup/UIRVToastPopup/Content/Amount/numLbl"), "0.60");
    EXPECT_EQ(ServerCash(), 2 * kReward);
    EXPECT_EQ(ServerQuestionsPlayed(), 1);
    EXPECT_TRUE(LocalStorage::PassLevelRv()) << "the doubled round does not count toward a forced ad";
    World().RunFor(1.6);
    EXPECT_EQ(TestWorld::FindPage<UIRVToastPopup>(), nullptr) << "the toast goes after 1.5 s";
}

TEST_F(UIGameSuccessPopupTest, AFailedSubmissionStillMovesOnWithoutTheToastAndItsRetryCreditsOnce) {
    LoadAds();
    Engine::Ref<UIGameSuccessPopup> page = AnswerRight();
    // Breaks the credit but not the pass report, which is why the count of played questions still
    // reaches 1 while the cash stays at 0.
    RoundResultTesting::FailingRouteProxy& route = FailRoute("/api/reward/submit");
    ASSERT_TRUE(World().Tap(kDouble));
    ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() != nullptr; }, 15.0,
                                 "the network popup"));
    WaitForNextQuestion();
    World().RunFor(2.0);
    EXPECT_EQ(TestWorld::FindPage<UIRVToastPopup>(), nullptr) << "nothing was credited";
    EXPECT_EQ(ServerCash(), 0);
    EXPECT_EQ(ServerQuestionsPlayed(), 1);

    // The next question is already on screen by now; the retry concerns the credit alone and adds
    // the doubled 60 once.
    route.failing = false;
    ASSERT_TRUE(World().Tap("Canvas_Popup/networkPopup/Content/ReTryBtn"));
    ASSERT_TRUE(World().RunUntil([this] { return ServerCash() == 2 * kReward; }, 10.0, "the retried credit"));
    World().RunFor(2.0);
    EXPECT_EQ(ServerQuestionsPlayed(), 1) << "the retry does not report the pass again";
}

TEST_F(UIGameSuccessPopupTest, AFailedPassReportKeepsThePopupLockedUntilItsRetry) {
    Engine::Ref<UIGameSuccessPopup> page = AnswerRight();
    // Breaks the pass report this time, and the round does not go on without it: the popup stays
    // locked and no second question is shown.
    RoundResultTesting::FailingRouteProxy& route = FailRoute("/api/quiz/result");
    ASSERT_TRUE(World().Tap(kNext));
    ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() != nullptr; }, 20.0,
                                 "the network popup"));
    // Time in which the popup would have closed if it did not wait for the report.
    World().RunFor(2.0);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->IsClosed())
        << "the popup stays (under the network popup) while the pass is not reported";
    EXPECT_TRUE(page->islock);
    EXPECT_EQ(shown->size(), 1u);

    route.failing = false;
    ASSERT_TRUE(World().Tap("Canvas_Popup/networkPopup/Content/ReTryBtn"));
    WaitForNextQuestion();
    // The reward arrives once after the retry, although the button was tapped before the failure.
    EXPECT_EQ(ServerCash(), kReward);
    EXPECT_EQ(ServerQuestionsPlayed(), 1);
}

TEST_F(UIGameSuccessPopupTest, TheAdButtonIsHiddenWhenPassRewardsHaveStopped) {
    // Must be set before the popup opens. The doubling button disappears, but the plain take
    // button remains, so the player can still go on.
    Movie::Data::PlayerData::Instance().StopPassReward().SetValue(1);
    AnswerRight();
    EXPECT_FALSE(Shows(kDouble));
    EXPECT_TRUE(Shows(kNext));
}

TEST_F(UIGameSuccessPopupTest, TheComboBannerCountsTheRunWithThisAnswer) {
    // Two earlier right answers plus this one make the 3 on the banner. The first test leaves the
    // count alone and sees no banner.
    LocalStorage::AnswerComboCount.Set(2);
    AnswerRight();
    EXPECT_TRUE(Shows(std::string(kPopup) + "ComboLbl"));
    EXPECT_EQ(TextAt(std::string(kPopup) + "ComboLbl/Image/comboNum"), "3");
    EXPECT_EQ(TextAt(std::string(kPopup) + "ComboLbl/Image0/baetNum"), "81%");
    World().Screenshot(DataDir() / "success-combo.png");
}

// --- The challenge line, by the right answers before this one ---

struct ChallengeCase {
    // The count before this answer; the popup adds the current one, so 13 stands for the 14th
    // right answer.
    int correct;
    bool lineShown;
    bool infoShown;
    std::string info;
    std::string txt;
};

// The base is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChallengeLineTest : public UIGameSuccessPopupTest,
                          public ::testing::WithParamInterface<ChallengeCase> {};

TEST_P(ChallengeLineTest, CountsDownToTheNextMilestone) {
    const ChallengeCase& c = GetParam();
    LocalStorage::ScbCorrectNum().SetValue(c.correct);
    AnswerRight();
    const std::string line = std::string(kPopup) + "Content/challenge";
    // An assertion rather than an expectation, because the texts below can be checked only if the
    // line's visibility is as expected.
    ASSERT_EQ(Shows(line), c.lineShown);
    if (!c.lineShown) {
        return;
    }
    EXPECT_EQ(Shows(line + "/info"), c.infoShown);
    EXPECT_EQ(Shows(line + "/icon"), c.infoShown);
    // On a milestone the number and its icon are hidden, so there is no countdown to compare.
    if (c.infoShown) {
        EXPECT_EQ(TextAt(line + "/info"), c.info);
    }
    EXPECT_EQ(TextAt(line + "/txt"), c.txt);
}

// The number is not part of this text: it is shown by the separate info object. The runs of blanks
// belong to the string and are compared exactly.
const std::string kAhead = "再答对      题,可以获得红包        哦~";
const std::string kDone = "获得了答题挑战红包，快去领取吧";

// The values fit milestones at 14, 50, 100 and 200, with the number being the milestone less the
// answers including this one: 14 - 1 = 13, 50 - 15 = 35, 100 - 61 = 39, 200 - 151 = 49. At 13, 49
// and 199 this answer reaches a milestone, and from 200 the line is gone.
INSTANTIATE_TEST_SUITE_P(
    Milestones, ChallengeLineTest,
    ::testing::Values(ChallengeCase{0, true, true, "13", kAhead}, ChallengeCase{13, true, false, "", kDone},
                      ChallengeCase{14, true, true, "35", kAhead}, ChallengeCase{49, true, false, "", kDone},
                      ChallengeCase{60, true, true, "39", kAhead},
                      ChallengeCase{150, true, true, "49", kAhead},
                      ChallengeCase{199, true, false, "", kDone}, ChallengeCase{200, false, false, "", ""}));

}  // namespace
