/*
 * Plays the lottery prize popup through real taps and checks its labels, buttons and closing. Cash
 * prizes and withdraw chances are told apart by the reward type: the first use the ad button, the
 * second the draw button. The spin number decides whether a cash prize needs a video. Each test
 * opens the popup through the reward module after a rewarded video has been loaded, then checks
 * pages, ad requests or the server's ledger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/economy/wechat/wechat_store.h"
#include "tests/game/Movie/Redeem/RewardFlowTestSupport.hpp"

namespace {

using AdsPolicyTesting::Json;
using Movie::Redeem::RewardType;
using Movie::Redeem::UILotteryRewardPopup;
using SDKBridge::Ads::BridgeAdType;
using TestSupport::TestWorld;

const std::string kPopup = "UIRoot/Canvas_Popup/UILotteryRewardPopup";

class UILotteryRewardPopupTest : public RewardFlowTesting::RewardFlowTest {
protected:
    void SetUp() override {
        // The simulated ad grants its reward before it closes, so the reward is already known when
        // the video ends.
        StartPlayer({{"ads", {{"kinds", {{"rewarded_video", {{"reward", "before_close"}}}}}}}});
        ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
        // Clears the history after loading, so the recorded requests start with what the test
        // itself causes.
        host->ClearHistory();
    }
    UILotteryRewardPopup& Open(int spin, RewardType type, int amount) {
        redeem->OpenUILotteryRewardPopup(spin, type, amount, 4, "ad_common");
        // The popup opens asynchronously. EXPECT is used because the function returns a reference;
        // Require below stops the test if the page is missing.
        EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UILotteryRewardPopup>() != nullptr; }, 2.0,
                                   "the prize popup"));
        // Gives the popup time to settle before a test reads or taps it.
        world.RunFor(0.4);
        return TestSupport::Require(TestWorld::FindPage<UILotteryRewardPopup>(), "the prize popup");
    }
    bool Gone(double seconds) {
        return world.RunUntil([] { return TestWorld::FindPage<UILotteryRewardPopup>() == nullptr; }, seconds,
                              "the prize popup to close");
    }
    // A missing object counts as inactive, and so does one hidden through a parent.
    static bool Active(const std::string& path) {
        Engine::SceneObject* object = TestWorld::Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
};

struct SpinCase {
    int spin;
    bool video;
};

class UILotteryRewardPopupSpinTest : public UILotteryRewardPopupTest,
                                     public ::testing::WithParamInterface<SpinCase> {};

TEST_P(UILotteryRewardPopupSpinTest, TheFirstTwoSpinsTakeThePrizeWithATapAndLaterOnesWithAVideo) {
    const SpinCase c = GetParam();
    // The amount is in hundredths, so 30 reads as 0.30.
    Open(c.spin, RewardType::Cash, 30);
    EXPECT_EQ(TextAt(kPopup + "/MainContent/numText"), "+0.30元");
    EXPECT_EQ(TextAt(kPopup + "/MainContent/AdsButton/text"), c.video ? "看视频领取奖励" : "立即领取");
    EXPECT_EQ(Active(kPopup + "/MainContent/AdsButton/img"), c.video) << "the video mark";
    EXPECT_FALSE(Active(kPopup + "/MainContent/DrawButton"));
    EXPECT_FALSE(Active(kPopup + "/MainContent/icon/badge"));
    EXPECT_EQ(TextAt(kPopup + "/MainContent/Hint"), "奖励已放入余额，继续答题赢更多");
    EXPECT_EQ(TestWorld::Find(kPopup + "/closeButton")->transform()->localScale(), Engine::Vector3::Zero())
        << "the close ring waits 3 s";
    if (!c.video) {
        EXPECT_EQ(TestWorld::Find(kPopup + "/MainContent/AdsButton/text")->transform()->localPosition(),
                  Engine::Vector3(0, 5, 0))
            << "the label takes the middle of the button";
    }

    ASSERT_TRUE(world.Tap(kPopup + "/MainContent/AdsButton"));
    // A tap alone has to close the popup within 0.2 s; with a video the limit also covers playing
    // and closing it.
    ASSERT_TRUE(Gone(c.video ? 10.0 : 0.2));
    EXPECT_EQ(Json(Shows()),
              c.video ? Json::parse(R"([["showRewardedVideo", ["ad_common"]]])") : Json::array());
    // Waits before reading the ledger, so a credit sent late by the popup would still be caught.
    world.RunFor(0.5);
    EXPECT_TRUE(Ledger().empty()) << "the spin credited the prize already";
}

// 2 and 3 are the two sides of the limit; 1 and 7 show that the rule holds further away from it.
INSTANTIATE_TEST_SUITE_P(Spins, UILotteryRewardPopupSpinTest,
                         ::testing::Values(SpinCase{1, false}, SpinCase{2, false}, SpinCase{3, true},
                                           SpinCase{7, true}),
                         [](const ::testing::TestParamInfo<SpinCase>& param) {
                             return "spin" + std::to_string(param.param.spin);
                         });

TEST_F(UILotteryRewardPopupTest,
       AWithdrawChanceWithoutWeChatOpensTheBindingWindowAndCancellingGivesTheButtonsBack) {
    // Spin 1 would need no video for cash, yet the draw button is shown, so here the reward type
    // decides.
    UILotteryRewardPopup& popup = Open(1, RewardType::Draw, 30);
    EXPECT_TRUE(Active(kPopup + "/MainContent/DrawButton"));
    EXPECT_FALSE(Active(kPopup + "/MainContent/AdsButton"));
    EXPECT_TRUE(Active(kPopup + "/MainContent/icon/badge")) << "the withdraw badge";
    EXPECT_EQ(popup.icon->sprite(), popup.CashIcon);
    EXPECT_EQ(TextAt(kPopup + "/MainContent/numText"), "+0.30元");
    EXPECT_EQ(TextAt(kPopup + "/MainContent/Hint"), "提现机会10分钟内有效，请尽快提现")
        << "a chance is not in the balance yet";
    // Together with the 0.4 s in Open this passes the 3 s the ring waits, so the button has its
    // full size before it is hidden.
    world.RunFor(3.0);  // the close ring is in

    ASSERT_TRUE(world.Tap(kPopup + "/MainContent/DrawButton"));
    EXPECT_FALSE(popup.closeButton->sceneObject()->activeSelf()) << "no closing while it asks";
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<LinkWeChatWindow>() != nullptr; }, 5.0,
                               "the binding window"));
    world.RunFor(0.5);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/LinkWeChatWindow/Content/CloseBtn"));
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<LinkWeChatWindow>() == nullptr; }, 2.0,
                               "the binding window to close"));
    EXPECT_NE(TestWorld::FindPage<UILotteryRewardPopup>(), nullptr) << "the prize stays on screen";
    // Cancelling has to restore the whole state: visible, clickable and at full size, for the
    // close button as well as the two others.
    EXPECT_TRUE(popup.closeButton->sceneObject()->activeSelf());
    EXPECT_TRUE(popup.closeButton->interactable());
    EXPECT_EQ(popup.closeButton->transform()->localScale(), Engine::Vector3::One());
    EXPECT_TRUE(popup.DrawButton->interactable());
    EXPECT_TRUE(TestSupport::Require(popup.AdsButton->Button(), "the ad button").interactable());
    world.RunFor(0.6);
    ASSERT_TRUE(world.Tap(kPopup + "/closeButton"));
    EXPECT_TRUE(Gone(1.0));
}

TEST_F(UILotteryRewardPopupTest, AWithdrawChanceOfABoundPlayerClosesForTheWithdrawPage) {
    const int64_t player = Player();
    // The binding is written straight to the server after the login in SetUp, so the client can't
    // know it from that login and has to learn it later.
    Services().database.Write([&](QuizServer::Transaction& tx) {
        QuizServer::WeChatStore::Bind(tx, player, "oRewardTestOpenId01", 0);
        QuizServer::AccountStore::SetProfile(tx, player, 1, "微信玩家", "");  // as a binding leaves it
        return 0;
    });
    Open(2, RewardType::Draw, 30);
    ASSERT_TRUE(world.Tap(kPopup + "/MainContent/DrawButton"));
    // Closing without the binding window is what sets this path apart from the unbound player's,
    // where the prize stays on screen.
    ASSERT_TRUE(Gone(5.0));
    EXPECT_EQ(TestWorld::FindPage<LinkWeChatWindow>(), nullptr) << "no binding needed";
}

}  // namespace
