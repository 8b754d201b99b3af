/*
 * Drives the reward popup from opening to its end and checks its texts, its button, the answer to
 * its caller, the toast and the rows on the server's ledger. The fixture starts a player with a
 * rewarded video ready, opens the popup through the reward module and records each answer.
 * Collecting goes through the video, then the popup's close, then toast, answer and credit;
 * closing by hand gives the answer false and no credit. The last case opens the page with
 * arguments it must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/economy/scratch/scratch_card_store.h"
#include "tests/game/Movie/Redeem/RewardFlowTestSupport.hpp"

namespace {

using AdsPolicyTesting::Json;
using Movie::Redeem::DoubleType;
using Movie::Redeem::RewardType;
using Movie::Redeem::UIRewardPopup;
using Movie::UI::Common::UIRVToastPopup;
using RewardFlowTesting::LedgerRow;
using SDKBridge::Ads::BridgeAdType;
using TestSupport::TestWorld;

constexpr const char* kPopup = "UIRoot/Canvas_Popup/UIRewardPopup";
constexpr const char* kToast = "UIRoot/Canvas_Popup/UIRVToastPopup/Content/";

class UIRewardPopupTest : public RewardFlowTesting::RewardFlowTest {
protected:
    void SetUp() override {
        StartPlayer({{"ads", {{"kinds", {{"rewarded_video", {{"reward", "before_close"}}}}}}}});
        ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
    }
    UIRewardPopup& Open(RewardType type, int amount, int source, const char* placement,
                        DoubleType doubleType) {
        // The callback writes into the fixture, which lives longer than the popup, so an answer
        // that comes after the popup has gone still has a place to go.
        redeem->OpenUIRewardPopup(
            type, amount, [this](bool collected) { answers.push_back(collected); }, source, placement,
            doubleType);
        EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIRewardPopup>() != nullptr; }, 2.0,
                                   "the reward popup"));
        world.RunFor(0.4);  // the create clip has brought the card in
        // The reference is good only while the popup is open, so cases read what they need from it
        // before calling Gone.
        return TestSupport::Require(TestWorld::FindPage<UIRewardPopup>(), "the reward popup");
    }
    bool Gone() {
        return world.RunUntil([] { return TestWorld::FindPage<UIRewardPopup>() == nullptr; }, 5.0,
                              "the popup to close");
    }
    bool LedgerHas(const std::vector<LedgerRow>& rows) {
        // The whole ledger has to equal the rows, so an extra credit fails just as a missing one
        // does.
        return world.RunUntil([&] { return Ledger() == rows; }, 5.0, "the credit on the server");
    }
    // The reward toast that follows a collected reward: "+", the amount, its unit, and the
    // coin picture for coins; it goes 1.5 s later.
    void ExpectToast(const std::string& amount, const std::string& unit) {
        // A failing ASSERT_ leaves only this helper; the case that called it goes on.
        ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIRVToastPopup>() != nullptr; }, 1.0,
                                   "the reward toast"));
        const UIRVToastPopup& toast = *TestWorld::FindPage<UIRVToastPopup>();
        // One comparison covers both ways: the coin picture must be there for 颗 and must not be
        // there for another unit.
        EXPECT_EQ(toast.icon->sprite() == toast.CoinIcon, unit == "颗");
        EXPECT_EQ(TextAt(std::string(kToast) + "Amount/Plus") +
                      TextAt(std::string(kToast) + "Amount/numLbl") +
                      TextAt(std::string(kToast) + "Amount/Unit"),
                  "+" + amount + unit);
        world.RunFor(1.6);
        EXPECT_EQ(TestWorld::FindPage<UIRVToastPopup>(), nullptr) << "the toast goes after 1.5 s";
    }
    bool AdButtonEnabled(UIRewardPopup& popup) {
        // A missing button counts as not enabled instead of crashing the check.
        return popup.AdsButton && popup.AdsButton->Button() && popup.AdsButton->Button()->interactable();
    }

    // One entry for each call of the popup's callback, true for collected and false for closed.
    // Comparing the whole list also catches a second call.
    std::vector<bool> answers;
};

TEST_F(UIRewardPopupTest, ADoubledCashRewardReadsInYuanThenDoublesAndCreditsSixtyFen) {
    SetServerAnswers(6);  // bubbles pay from the fifth question on
    UIRewardPopup& popup = Open(RewardType::Cash, 30, 5, "ad_airdrop", DoubleType::Double);
    // The amount is in fen, so 30 reads as 0.30 yuan.
    EXPECT_EQ(TextAt(std::string(kPopup) + "/MainContent/numText"), "+0.30元");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/MainContent/AdsButton/text"), "看视频2-5倍奖励");
    EXPECT_EQ(popup.AdsButton->adPlacement, "ad_airdrop") << "the caller's placement is handed on";
    host->ClearHistory();

    ASSERT_TRUE(world.Tap(std::string(kPopup) + "/MainContent/AdsButton"));
    ASSERT_TRUE(world.RunUntil([&] { return popup.rewardNum == 60; }, 10.0, "the video's reward"));
    // The text changes its form after doubling: 60 fen reads "0.6 元" here, with a space and no
    // trailing zero, while the toast below shows 0.60.
    EXPECT_EQ(TextAt(std::string(kPopup) + "/MainContent/numText"), "+0.6 元");
    // From here to the popup's close no frame is run, so these checks see the moment between the
    // reward and the end of the flight.
    EXPECT_FALSE(AdButtonEnabled(popup)) << "one reward per popup";
    EXPECT_FALSE(popup.closeButton->sceneObject()->activeSelf()) << "no closing while the reward flies";
    EXPECT_TRUE(answers.empty()) << "the caller hears of it once the popup has gone";
    // The popup carries ad_airdrop, yet the video shown is the one loaded under ad_common, and it
    // is shown once.
    EXPECT_EQ(Json(Shows()), R"([["showRewardedVideo", ["ad_common"]]])"_json);

    ASSERT_TRUE(Gone());
    ExpectToast("0.60", "元");
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_TRUE(LedgerHas({{"cash", 60, "reward.bubble"}}));
    EXPECT_TRUE(world.RunUntil([] { return Movie::Data::PlayerData::Instance().Cash().Value() == 60; }, 5.0,
                               "the balance from the reply"));
}

TEST_F(UIRewardPopupTest, ACoinRewardIsCreditedAsCoinsAndItsVideoLeavesTheAmountAsItIs) {
    const int64_t player = Player();
    // Grants the player a scratch card and completes it in one write, before the popup for a card
    // reward is opened.
    Services().database.Write([&](QuizServer::Transaction& tx) {
        QuizServer::ScratchCardStore::Grant(tx, player, "test", 0, 1, false, 0);  // 1000 coins
        QuizServer::ScratchCardStore::Complete(tx, player, "test", 1, 0);
        return 0;
    });
    UIRewardPopup& popup = Open(RewardType::Coin, 1000, 3, "ad_carddoublereward", DoubleType::Default);
    EXPECT_EQ(TextAt(std::string(kPopup) + "/MainContent/numText"), "+1000颗");
    // The text follows the double type: Default offers to collect the reward, Double promises a
    // multiple of it.
    EXPECT_EQ(TextAt(std::string(kPopup) + "/MainContent/AdsButton/text"), "看视频领取奖励");
    EXPECT_EQ(popup.icon->sprite(), popup.CoinIcon);

    ASSERT_TRUE(world.Tap(std::string(kPopup) + "/MainContent/AdsButton"));
    // The amount does not change for this type, so the wait watches for the ad button being
    // disabled instead.
    ASSERT_TRUE(world.RunUntil([&] { return !AdButtonEnabled(popup); }, 10.0, "the video's reward"));
    EXPECT_EQ(popup.rewardNum, 1000);
    EXPECT_EQ(TextAt(std::string(kPopup) + "/MainContent/numText"), "+1000颗");
    ASSERT_TRUE(Gone());
    ExpectToast("1000", "颗");
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The source given on opening decides the ledger's reason: 3 is booked as reward.card, 5 as
    // reward.bubble in the cash case.
    ASSERT_TRUE(LedgerHas({{"coin", 1000, "reward.card"}}));
    EXPECT_TRUE(world.RunUntil([&] { return EventSent("cus_ad_rv_doublecardreward_show"); }, 2.0,
                               "the scratch-card reward popup's event"));
}

TEST_F(UIRewardPopupTest, TheCloseButtonShowsAfterThreeSecondsAndClosingCreditsNothing) {
    SetServerAnswers(6);
    UIRewardPopup& popup = Open(RewardType::Cash, 30, 5, "ad_airdrop", DoubleType::Double);
    Engine::Transform& close = *popup.closeButton->transform();
    world.RunFor(2.4);  // 2.8 s after opening
    // The button is hidden by a scale of zero, so its active flag would not tell whether it can be
    // seen.
    EXPECT_EQ(close.localScale(), Engine::Vector3::Zero()) << "hidden for the first 3 s";
    // Together with the 0.4 s in Open this makes 3.3 s, just past the three seconds.
    world.RunFor(0.5);
    EXPECT_EQ(close.localScale(), Engine::Vector3::One());
    // Drops the calls made while opening, so the checks below count only what closing causes.
    host->ClearHistory();

    ASSERT_TRUE(world.Tap(std::string(kPopup) + "/closeButton"));
    ASSERT_TRUE(Gone());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Shows().empty()) << "no video";
    EXPECT_EQ(CountOf("removeNative"), 1u) << "the native ad goes with the popup";
    world.RunFor(1.0);
    EXPECT_TRUE(Ledger().empty());
    EXPECT_EQ(TestWorld::FindPage<UIRVToastPopup>(), nullptr) << "no reward, no toast";
    EXPECT_FALSE(EventSent("cus_ad_rv_doublehongbao_show")) << "only pass rewards (source 2) report that";
}

TEST_F(UIRewardPopupTest, ThePopupsArgumentsMustBeTheSixItTakes) {
    struct Case {
        const char* what;
        Engine::Args args;
    };
    // An empty callback of the exact type the popup takes, so that this argument is not what makes
    // a case fail.
    const std::function<void(bool)> none;
    // Apart from the empty list, each case spoils a single argument and keeps the other five
    // valid, so the refusal can be traced to that one.
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"an amount as text",
         {RewardType::Cash, std::string("30"), none, 5, std::string("ad_airdrop"), DoubleType::Double}},
        {"a withdraw chance", {RewardType::Draw, 30, none, 5, std::string("ad_airdrop"), DoubleType::Double}},
    };
    auto& manager = TestSupport::Require(OrlinFramework::UI::UIManager::Instance());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes to the UI manager directly, because OpenUIRewardPopup has typed parameters and
        // could not pass an amount as text.
        auto open = manager.OpenUIAsync<UIRewardPopup>(Movie::Redeem::RedeemController::kRewardPopupPath,
                                                       nullptr, c.args);
        ASSERT_TRUE(world.Await(open));
        // The refusal arrives as a faulted task: awaiting it succeeds, and the fault has to be
        // asked for separately.
        EXPECT_TRUE(open.IsFaulted());
        world.RunFrames(2);
        EXPECT_EQ(TestWorld::FindPage<UIRewardPopup>(), nullptr) << "the page closed again";
    }
}

}  // namespace
