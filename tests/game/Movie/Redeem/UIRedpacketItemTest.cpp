/*
 * Checks how the red packet bubble moves and what a tap on it leads to. One part steps the bubble
 * frame by frame on two screen sizes and holds each position against the canvas bounds. The other
 * logs a player in, loads a video, taps the bubble and follows the reward popup to a plain close
 * or to a doubled credit. Both get their bubble from the reward module, which works only after the
 * Game scene is loaded, because the bubble's parent is looked up there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Redeem/UIRedpacketItem.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"
#include "game/Movie/SceneNames.hpp"
#include "tests/game/Movie/Redeem/RewardFlowTestSupport.hpp"

namespace {

using Movie::Redeem::DoubleType;
using Movie::Redeem::RedeemController;
using Movie::Redeem::RewardType;
using Movie::Redeem::UIRedpacketItem;
using Movie::Redeem::UIRewardPopup;
using RewardFlowTesting::LedgerRow;
using SDKBridge::Ads::BridgeAdType;
using TestSupport::TestWorld;

constexpr const char* kContent = "Canvas/MainScreen/Views/MovieView/Content";

// A bubble made by the reward module on the quiz tab's content, as the quiz screen makes it.
UIRedpacketItem& MakeBubble(TestWorld& world) {
    Engine::SceneObject& content = TestSupport::Require(TestWorld::Find(kContent), "the quiz content");
    RedeemController& redeem = TestSupport::Require(RedeemController::Instance(), "the reward module");
    Engine::Task<Engine::Ref<Engine::SceneObject>> create = redeem.CreateRedPocketItem(content.transform());
    // EXPECT_ is used because ASSERT_ returns without a value and cannot stand in a function that
    // returns a reference.
    EXPECT_TRUE(world.Await(create));
    Engine::SceneObject& bubble = TestSupport::Require(create.Result().Get(), "the bubble");
    return TestSupport::Require(bubble.GetComponent<UIRedpacketItem>(), "the bubble's component");
}

struct ScreenCase {
    int width;
    int height;
};

class UIRedpacketItemMoveTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UIRedpacketItemMoveTest, TheBubbleRisesFromBelowThenBouncesInsideTheCanvasInsetByHalfItsSize) {
    TestSupport::TestWorldOptions options;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    TestWorld world(options);
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    UIRedpacketItem& bubble = MakeBubble(world);
    const Engine::Rect canvas =
        TestSupport::Require(Engine::SceneObject::FindWithTag("Canvas")).rectTransform()->rect();
    // The bounds apply to the bubble's local position, so half its size comes off each side. A
    // canvas 720 wide and 1280 high gives maxX = 360 - 66 = 294 and maxY = 640 - 69 = 571.
    const float maxX = canvas.width / 2 - 66;
    const float maxY = canvas.height / 2 - 69;
    Engine::Transform& t = *bubble.transform();
    const Engine::Vector3 start = t.localPosition();
    // On a canvas 1280 high this is -640 - 75 = -715, which is 144 below the lower bound of -571.
    EXPECT_EQ(start.y, -canvas.height / 2 - 75) << "it starts below the visible area";

    bool risen = false;
    // The extremes start far outside any canvas, so the first position inside the bounds replaces
    // them.
    float top = -1e9f;
    float left = 1e9f;
    float right = -1e9f;
    Engine::Vector3 last = start;
    // At 1.5 a frame, 3000 frames allow 4500 units of travel along each axis. A width of 720
    // leaves 588 between the side bounds, or 392 frames for one crossing, so both sides come up
    // several times.
    for (int frame = 0; frame < 3000; ++frame) {
        world.RunFrames(1);
        const Engine::Vector3 p = t.localPosition();
        const float dx = std::fabs(p.x - last.x);
        const float dy = std::fabs(p.y - last.y);
        // Each axis moves by exactly 1.5 or not at all in a frame; 0 covers an axis that stands
        // still, and a step that varied in length would fail.
        ASSERT_TRUE((dx == 0 || dx == 1.5f) && (dy == 0 || dy == 1.5f))
            << "frame " << frame << ": moved by " << dx << ", " << dy;
        last = p;
        // This stays true once set: from then on the bounds apply to every frame, so dipping below
        // again is a failure. From -715 to -571 the rise takes 144 / 1.5 = 96 frames.
        risen = risen || p.y >= -maxY;
        if (!risen) {
            ASSERT_GE(p.y, start.y) << "it only rises until it is inside";
            continue;
        }
        ASSERT_LE(std::fabs(p.x), maxX) << "frame " << frame;
        ASSERT_LE(std::fabs(p.y), maxY) << "frame " << frame;
        top = std::max(top, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_TRUE(risen);
    // The bubble may turn up to one step short of an edge, so each extreme is allowed to miss its
    // bound by 1.5.
    EXPECT_GE(top, maxY - 1.5f) << "it reaches the top edge of the inset";
    EXPECT_LE(left, -maxX + 1.5f) << "and both sides";
    EXPECT_GE(right, maxX - 1.5f);
    EXPECT_TRUE(bubble.IsPlay());
}

INSTANTIATE_TEST_SUITE_P(Screens, UIRedpacketItemMoveTest,
                         ::testing::Values(ScreenCase{720, 1280}, ScreenCase{1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             // The size becomes part of the test's name, as in 720x1280; gtest
                             // accepts only letters, digits and underscores there.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// Touching the bubble on the quiz tab of a logged-in player.
class UIRedpacketItemTest : public RewardFlowTesting::RewardFlowTest {
protected:
    void SetUp() override {
        StartPlayer({{"ads", {{"kinds", {{"rewarded_video", {{"reward", "before_close"}}}}}}}});
        // The video is ready before the bubble exists, so a tap on the ad button later does not
        // depend on loading.
        ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
        ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
        bubble = &MakeBubble(world);
        bubble->DestoryAction = [this] { ++destroyed; };
        world.RunFor(3.0);  // risen into the screen
        // Seeding comes last, so that random draws made while loading and rising do not shift the
        // ones that follow the tap.
        ConfigManager::Instance().SeedRandom(11);
    }
    UIRewardPopup& TapBubble() {
        // The bubble is created at run time, so its path is put together from the name it was
        // given.
        EXPECT_TRUE(world.Tap(std::string(kContent) + "/" + bubble->sceneObject()->name()));
        EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIRewardPopup>() != nullptr; }, 2.0,
                                   "the reward popup"));
        return TestSupport::Require(TestWorld::FindPage<UIRewardPopup>(), "the reward popup");
    }

    UIRedpacketItem* bubble = nullptr;
    int destroyed = 0;
};

TEST_F(UIRedpacketItemTest, ClosingTheBubblesRewardWithoutTheVideoCreditsNothingAndTheBubbleMovesOn) {
    UIRewardPopup& popup = TapBubble();
    EXPECT_EQ(popup.curType, RewardType::Cash);
    EXPECT_EQ(popup.sourceId, 5);
    EXPECT_EQ(popup.adPlacement, "ad_airdrop");
    EXPECT_EQ(popup.doubleType, DoubleType::Double);
    EXPECT_EQ(popup.rewardNum, bubble->reward);
    EXPECT_GT(bubble->reward, 0) << "a pass reward of the player's tier";
    EXPECT_TRUE(
        world.RunUntil([&] { return EventSent("cus_hongbaodrop_button_click"); }, 2.0, "the tap's event"));

    // The popup's close button appears only after three seconds; an earlier tap would not reach
    // it.
    world.RunFor(3.3);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UIRewardPopup/closeButton"));
    ASSERT_TRUE(
        world.RunUntil([] { return TestWorld::FindPage<UIRewardPopup>() == nullptr; }, 2.0, "the close"));
    // A Ref tests false once its object is destroyed, which the raw pointer could not tell.
    Engine::Ref<UIRedpacketItem> still(bubble);
    const Engine::Vector3 at = bubble->transform()->localPosition();
    world.RunFrames(10);
    ASSERT_TRUE(still) << "the bubble stays";
    EXPECT_NE(bubble->transform()->localPosition(), at) << "and keeps moving";
    EXPECT_EQ(destroyed, 0);
    // Leaves time for a credit to reach the server before its ledger is read as empty.
    world.RunFor(0.5);
    EXPECT_TRUE(Ledger().empty());
}

TEST_F(UIRedpacketItemTest, CollectingTheBubblesDoubledRewardCreditsItAndTheBubbleGoes) {
    SetServerAnswers(6);  // bubbles pay from the fifth question on
    UIRewardPopup& popup = TapBubble();
    // Copied before the tap, because the video doubles the popup's own rewardNum and the popup
    // then goes away.
    const int reward = popup.rewardNum;
    world.RunFor(0.4);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UIRewardPopup/MainContent/AdsButton"));
    // Taken while the bubble still exists, so the wait below can see it being destroyed without
    // touching it.
    Engine::Ref<UIRedpacketItem> item(bubble);
    ASSERT_TRUE(world.RunUntil([&] { return !item; }, 10.0, "the bubble to go"));
    EXPECT_EQ(destroyed, 1) << "its creator hears of it";
    EXPECT_TRUE(world.RunUntil(
        [&] {
            return Ledger() == std::vector<LedgerRow>{{"cash", 2 * reward, "reward.bubble"}};
        },
        5.0, "the doubled credit"));
}

}  // namespace
