/*
 * Runs a popup's native-ad area against the test device and counts the show and remove calls and
 * the view events that come of it. The fixture has the SDK started and a native ad ready before a
 * case makes its area, so a show depends on the area and not on loading time. One case follows an
 * area from its show to its destruction, the other an area told to show nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Movie/Redeem/UIPopupAdsArea.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/SDKBridge/Ads/AdSettings.hpp"
#include "tests/game/Movie/SDK/Ads/AdsPolicyTestSupport.hpp"

namespace {

using Movie::Redeem::UIPopupAdsArea;
using SDKBridge::Ads::BridgeAdType;

// A popup's native-ad area on a device whose SDK has a native ad for it.
class UIPopupAdsAreaTest : public AdsPolicyTesting::AdsPolicyTest {
protected:
    void SetUp() override {
        StartDevice({{"ads", {{"init_delay", 0}}}});
        ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
        bridge->LoadAd("ad_native", BridgeAdType::Native, SDKBridge::Ads::AdSettings(1518, 2340, 0, 1080));
        ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdReady("ad_native", BridgeAdType::Native); }, 5.0,
                                   "the native ad"));
        // Drops the calls recorded during start and load, so the counts in a case begin with the
        // area's own work.
        host->ClearHistory();
    }
    UIPopupAdsArea& MakeArea(bool shouldShowAd) {
        Engine::Canvas* canvas = TestSupport::Require(OrlinFramework::UI::UIManager::Instance())
                                     .GetCanvas(OrlinFramework::UI::E_UILayer::Popup);
        Engine::SceneObject* object =
            Engine::SceneObject::Create("AdsArea", canvas->transform(), Engine::TransformKind::Rect);
        UIPopupAdsArea* area = object->AddComponent<UIPopupAdsArea>();
        // The fields are set once the component is already on the object, so the area must read
        // them later than AddComponent.
        area->NativePlacement = "ad_native";
        area->shouldShowAd = shouldShowAd;
        return *area;
    }
    long Views() const {
        const std::vector<std::string> events = Events();
        // The whole text has to match, so an event with another placement or currency does not
        // count.
        return std::count(events.begin(), events.end(), "af_ad_view_native ad_native CNY");
    }
};

TEST_F(UIPopupAdsAreaTest, TheNativeAdShowsOnceWhileThePopupIsOpenAndGoesWithIt) {
    UIPopupAdsArea& area = MakeArea(true);
    ASSERT_TRUE(world.RunUntil([&] { return area.m_NativeShowed; }, 2.0, "the native ad"));
    // Something else takes the ad off; the bridge loads the next one, which is ready again.
    world.RunFor(0.5);
    bridge->CloseAd("ad_native", BridgeAdType::Native);
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdReady("ad_native", BridgeAdType::Native); }, 5.0,
                               "the next native ad"));
    // With an ad ready again, this second gives the area time for another show, which would make
    // the count below 2.
    world.RunFor(1.0);
    EXPECT_EQ(CountOf("showNative"), 1u) << "once per popup";
    EXPECT_TRUE(world.RunUntil([&] { return Views() == 1; }, 2.0, "the view event"));
    EXPECT_EQ(CountOf("removeNative"), 1u) << "only the one taken off elsewhere";

    Engine::Destroy(area.sceneObject());
    world.RunFrames(2);
    EXPECT_EQ(CountOf("removeNative"), 2u);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "============  ShowNativeAd "));
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "============  RemoveNativeAd "));
    world.RunFor(1.0);
    EXPECT_EQ(Views(), 1);
}

TEST_F(UIPopupAdsAreaTest, AnAreaThatShouldShowNoAdNeitherShowsNorRemovesOne) {
    UIPopupAdsArea& area = MakeArea(false);
    // The ad has been ready since SetUp, so only the false flag keeps it from showing.
    world.RunFor(1.0);
    EXPECT_FALSE(area.m_NativeShowed);
    Engine::Destroy(area.sceneObject());
    world.RunFrames(2);
    EXPECT_EQ(CountOf("showNative"), 0u);
    EXPECT_EQ(CountOf("removeNative"), 0u);
    EXPECT_EQ(Views(), 0);
}

}  // namespace
