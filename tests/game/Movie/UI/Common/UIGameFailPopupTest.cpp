/*
 * Checks the popup that follows a wrong answer, from its message and pulsing tip to the two ways
 * out of it. Retrying by video keeps the same question and reports nothing, whereas closing
 * reports the question and then fetches the next one. The tests follow this through the list of
 * shown questions, the server's count of played ones and the restart counter. Two of them break
 * one route after the popup is up, then repair it before tapping retry.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "tests/game/Movie/UI/Common/RoundResultTestSupport.hpp"

namespace {

using Movie::LocalStorage;
using Movie::UI::UINetworkPopup;
using Movie::UI::Common::UIGameFailPopup;
using RoundResultTesting::RoundResultTest;
using TestSupport::TestWorld;

constexpr const char* kRetry = "Canvas_Popup/UIGameFailPopup/MainContent/RestartAdsBtn";
constexpr const char* kClose = "Canvas_Popup/UIGameFailPopup/MainContent/CloseBtn";
constexpr const char* kNetworkRetry = "Canvas_Popup/networkPopup/Content/ReTryBtn";

class UIGameFailPopupTest : public RoundResultTest {
public:
    // The first question on screen, then the popup as a wrong answer opens it, wired as
    // the quiz screen wires it; its close button is in place after 3 s.
    Engine::Ref<UIGameFailPopup> AnswerWrong() {
        StartQuestions();
        Engine::Ref<UIGameFailPopup> page = Open<UIGameFailPopup>(UIGameFailPopup::kPath);
        if (page) {
            // RefreshQuestion is what leads from closing to the next question, so the closing
            // tests depend on this wiring.
            page->OnCloseAction = [] { MovieModule::Instance()->RefreshQuestion(); };
            page->OnRestartAction = [this] { ++restarts; };
        }
        World().RunFor(3.4);
        return page;
    }
    static bool PopupGone() { return TestWorld::FindPage<UIGameFailPopup>() == nullptr; }

    // Counts runs of the restart action: 1 after a retry by video, 0 after a plain close.
    int restarts = 0;
};

TEST_F(UIGameFailPopupTest, ShowsHowManyRightAnswersTheNextWithdrawalNeeds) {
    // Both values are set before the popup opens. 5 needed less 2 answered gives the 3 in the
    // message; further down, 5 of 5 leaves nothing to answer and the text offers the withdrawal
    // instead.
    LocalStorage::ScbNextWheelRewardNeedCount().SetValue(5);
    LocalStorage::ScbCorrectNum().SetValue(2);
    Engine::Ref<UIGameFailPopup> page = AnswerWrong();
    EXPECT_EQ(TextAt("Canvas_Popup/UIGameFailPopup/MainContent/msgLbl"), "继续答对3道题，可以提现哦");
    EXPECT_EQ(page->MainContent->localScale().x, 1.0f) << "the create clip brings the card in";
    World().Screenshot(DataDir() / "fail.png");
    page->Close();
    // Lets the closed popup go before another is opened on the same path, as the texts are looked
    // up by path.
    World().RunFrames(2);

    LocalStorage::ScbCorrectNum().SetValue(5);
    Engine::Ref<UIGameFailPopup> reached = Open<UIGameFailPopup>(UIGameFailPopup::kPath);
    EXPECT_EQ(TextAt("Canvas_Popup/UIGameFailPopup/MainContent/msgLbl"), "恭喜获得提现机会，快去提现吧");
}

TEST_F(UIGameFailPopupTest, TheTipPulsesBetweenItsColourAndRed) {
    AnswerWrong();
    Engine::SceneObject* object = TestWorld::Find("Canvas_Popup/UIGameFailPopup/MainContent/tipLbl");
    ASSERT_NE(object, nullptr);
    const Engine::Text& tip = TestSupport::Require(object->GetComponent<Engine::Text>(), "the tip's text");
    // The extremes start at the opposite ends of the colour range, so the first sample replaces
    // them. Green tells the two colours apart: it falls to about 0 at pure red and rises above 0.4
    // towards the tip's own colour.
    float reddest = 0;
    float leastGreen = 1;
    float mostGreen = 0;
    for (int i = 0; i < 90; ++i) {
        World().RunFrames(1);
        reddest = std::max(reddest, tip.color().r);
        leastGreen = std::min(leastGreen, tip.color().g);
        mostGreen = std::max(mostGreen, tip.color().g);
    }
    EXPECT_NEAR(reddest, 1.0f, 0.02f);
    EXPECT_LT(leastGreen, 0.05f) << "it reaches pure red";
    EXPECT_GT(mostGreen, 0.4f) << "and goes back";
}

TEST_F(UIGameFailPopupTest, ARetryByVideoReplaysTheSameQuestionWithoutReportingIt) {
    LoadAds();
    AnswerWrong();
    ASSERT_TRUE(World().Tap(kRetry));
    ASSERT_TRUE(World().RunUntil([] { return PopupGone(); }, 10.0, "the popup closed after the video"));
    // Leaves time for a stray question or report to arrive before the counts are read.
    World().RunFor(1.0);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(shown->size(), 1u) << "no new question";
    EXPECT_EQ(ServerQuestionsPlayed(), 0) << "nothing reported";
    EXPECT_TRUE(LocalStorage::PassLevelRv());
}

TEST_F(UIGameFailPopupTest, ClosingReportsTheQuestionAndShowsTheNextOne) {
    AnswerWrong();
    // Taken before the tap, to be compared with the question that follows.
    const std::string failed = shown->front();
    ASSERT_TRUE(World().Tap(kClose));
    ASSERT_TRUE(World().RunUntil([this] { return shown->size() >= 2; }, 10.0, "the next question"));
    EXPECT_TRUE(PopupGone());
    EXPECT_NE(shown->back(), failed);
    EXPECT_EQ(ServerQuestionsPlayed(), 1);
    EXPECT_EQ(LocalStorage::ScbCorrectNum().Value(), 0);
    EXPECT_EQ(restarts, 0);
}

// The skip report that fails (every attempt) no longer leaves the failed question's
// locked answers on screen: the network popup offers the retry.
TEST_F(UIGameFailPopupTest, ASkipReportThatFailsOffersTheNetworkRetryWhichMovesOn) {
    AnswerWrong();
    // Broken only once the question is up, so the failure hits the report sent on closing. With
    // that report missing the next question is not fetched either, hence one shown and none
    // played.
    RoundResultTesting::FailingRouteProxy& route = FailRoute("/api/quiz/result");
    ASSERT_TRUE(World().Tap(kClose));
    ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() != nullptr; }, 20.0,
                                 "the network popup"));
    EXPECT_EQ(shown->size(), 1u);
    EXPECT_EQ(ServerQuestionsPlayed(), 0);

    // The route has to work again before the tap, or the retry would fail like the first attempts.
    route.failing = false;
    ASSERT_TRUE(World().Tap(kNetworkRetry));
    ASSERT_TRUE(World().RunUntil([this] { return shown->size() >= 2; }, 10.0, "the next question"));
    EXPECT_EQ(ServerQuestionsPlayed(), 1) << "reported once";
    EXPECT_EQ(TestWorld::FindPage<UINetworkPopup>(), nullptr);
}

TEST_F(UIGameFailPopupTest, AFetchThatFailsAfterTheReportRetriesOnlyTheFetch) {
    AnswerWrong();
    // Here the report gets through and the fetch behind it fails, so the played count is already 1
    // when the network popup appears.
    RoundResultTesting::FailingRouteProxy& route = FailRoute("/api/quiz/questions");
    ASSERT_TRUE(World().Tap(kClose));
    ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() != nullptr; }, 20.0,
                                 "the network popup"));
    EXPECT_EQ(ServerQuestionsPlayed(), 1);

    route.failing = false;
    ASSERT_TRUE(World().Tap(kNetworkRetry));
    ASSERT_TRUE(World().RunUntil([this] { return shown->size() >= 2; }, 10.0, "the next question"));
    // A second report might come in after the question is shown; this wait lets it show up in the
    // count.
    World().RunFor(1.0);
    EXPECT_EQ(ServerQuestionsPlayed(), 1) << "the retry does not report again";
}

}  // namespace
