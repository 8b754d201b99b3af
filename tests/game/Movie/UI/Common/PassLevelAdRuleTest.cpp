#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/Movie/ABTest/ABTestManager.hpp"
#include "game/Movie/UI/Common/PassLevelAdRule.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "tests/game/Movie/UI/Common/RoundResultTestSupport.hpp"

// The forced ad between rounds, as the fail popup's close applies it: which ad (if any)
// the player gets by the two A/B switches, the question count and the counted rounds.
namespace {

using Movie::LocalStorage;
using Movie::ABTest::ABTestManager;
using Movie::UI::Common::PassLevelAdRule;
using Movie::UI::Common::UIGameFailPopup;
using RoundResultTesting::RoundResultTest;

enum class Forced { None, Interstitial, Video };

struct AdRuleCase {
    const char* name;
    bool countsRounds;  // "PASS_AD_TYPE"
    bool videos;        // "AD_TYPE"
    int questionId;
    int countedBefore;
    bool paidByVideo;
    Forced forced;
    int countedAfter;
};

void PrintTo(const AdRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class PassLevelAdRuleTest : public RoundResultTest, public ::testing::WithParamInterface<AdRuleCase> {
public:
    void TearDown() override {
        ABTestManager::Instance().adType.reset();
        ABTestManager::Instance().passAdType.reset();
        RoundResultTest::TearDown();
    }
};

TEST_P(PassLevelAdRuleTest, TheFailPopupsCloseShowsTheDueAd) {
    const AdRuleCase& c = GetParam();
    LoadAds();
    ABTestManager::Instance().passAdType = c.countsRounds ? "2" : "1";
    ABTestManager::Instance().adType = c.videos ? "1" : "0";
    LocalStorage::ScbQuestionId().SetValue(c.questionId);
    LocalStorage::PassLevelCount.Set(c.countedBefore);
    LocalStorage::PassLevelRv.Set(c.paidByVideo);

    Engine::Ref<UIGameFailPopup> page = Open<UIGameFailPopup>(UIGameFailPopup::kPath);
    World().RunFor(3.4);
    ASSERT_TRUE(World().Tap("Canvas_Popup/UIGameFailPopup/MainContent/CloseBtn"));
    World().RunFor(1.0);

    const bool interstitial = Sent("cus_ad_int_view_success");
    const bool video = Sent("cus_ad_rv_force_view_success");
    EXPECT_EQ(interstitial, c.forced == Forced::Interstitial);
    EXPECT_EQ(video, c.forced == Forced::Video);
    EXPECT_EQ(Sent("cus_ad_int_view_click"), c.forced == Forced::Interstitial);
    EXPECT_EQ(LocalStorage::PassLevelCount(), c.countedAfter);
    EXPECT_FALSE(LocalStorage::PassLevelRv());
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, PassLevelAdRuleTest,
    ::testing::Values(
        // By question count (the rounds are counted, not consulted).
        AdRuleCase{"QuestionNineNoAd", false, false, 9, 0, false, Forced::None, 1},
        AdRuleCase{"QuestionTenInterstitial", false, false, 10, 1, false, Forced::Interstitial, 0},
        AdRuleCase{"QuestionFifteenInterstitial", false, false, 15, 2, false, Forced::Interstitial, 0},
        AdRuleCase{"QuestionTwelveNoAd", false, false, 12, 2, false, Forced::None, 3},
        AdRuleCase{"QuestionTwentyVideo", false, true, 20, 0, false, Forced::Video, 0},
        // By counted rounds.
        AdRuleCase{"FourthRoundNoAd", true, false, 7, 3, false, Forced::None, 4},
        AdRuleCase{"FifthRoundInterstitial", true, false, 7, 4, false, Forced::Interstitial, 0},
        AdRuleCase{"FifthRoundVideo", true, true, 11, 4, false, Forced::Video, 0},
        AdRuleCase{"RoundPaidByVideoNotCounted", true, false, 8, 4, true, Forced::None, 4},
        AdRuleCase{"QuestionTenButRoundsCount", true, false, 10, 1, false, Forced::None, 2}),
    [](const ::testing::TestParamInfo<AdRuleCase>& p) { return std::string(p.param.name); });

TEST_F(RoundResultTest, UpToQuestionFiveTheFailPopupAppliesNoAdRule) {
    LocalStorage::ScbQuestionId().SetValue(5);
    LocalStorage::PassLevelCount.Set(4);
    Engine::Ref<UIGameFailPopup> page = Open<UIGameFailPopup>(UIGameFailPopup::kPath);
    World().RunFor(3.4);
    ASSERT_TRUE(World().Tap("Canvas_Popup/UIGameFailPopup/MainContent/CloseBtn"));
    World().RunFor(0.5);
    EXPECT_EQ(LocalStorage::PassLevelCount(), 4) << "the round is not counted";
    EXPECT_FALSE(Sent("cus_ad_int_view_click"));
}

TEST_F(RoundResultTest, AForcedVideoThatIsNotReadyFallsBackToTheInterstitial) {
    ABTestManager::Instance().passAdType = "1";
    ABTestManager::Instance().adType = "1";
    LocalStorage::ScbQuestionId().SetValue(10);
    PassLevelAdRule::Apply();  // no ad loaded yet
    EXPECT_TRUE(Sent("cus_ad_rv_force_view"));
    EXPECT_TRUE(Sent("cus_ad_rv_force_view_fail"));
    EXPECT_TRUE(Sent("cus_ad_int_view_click"));
    EXPECT_TRUE(Sent("cus_ad_int_view_fail"));
    EXPECT_EQ(LocalStorage::PassLevelCount(), 1) << "no ad shown, so the count stays";
    ABTestManager::Instance().adType.reset();
    ABTestManager::Instance().passAdType.reset();
}

}  // namespace
