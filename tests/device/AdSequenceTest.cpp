#include <gtest/gtest.h>

#include "device/AdOverlay.hpp"
#include "engine/platform/Application.hpp"
#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

using Strings = std::vector<std::string>;

// The report methods of one placement, in arrival order.
Strings MethodsFor(const std::vector<Json>& reports, const std::string& placement) {
    Strings methods;
    for (const Json& r : reports) {
        if (r["module_name"] == 0 && ParamsOf(r)[1] == placement) {
            methods.push_back(MethodOf(r));
        }
    }
    return methods;
}

// Waits until the placement has reported `count` times, then a little longer so that
// a report that should not come has the chance to.
Strings AwaitReports(const InstalledHost& device, const std::string& placement, size_t count) {
    device.listener->WaitFor(
        [&](const auto& e) { return MethodsFor(ChannelRecorder::Parse(e), placement).size() >= count; });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return MethodsFor(device.listener->Reports(), placement);
}

Json RewardProfile(const char* reward) {
    return {
        {"ads",
         {{"init_delay", 0}, {"kinds", {{"rewarded_video", {{"reward", reward}, {"reward_delay", 2.0}}}}}}}};
}

struct SequenceCase {
    const char* reward;
    Strings expected;
};

TEST(AdSequences, ARewardedVideoReportsLikeARealSdkIncludingLateAndMissingRewards) {
    const SequenceCase cases[] = {
        {"before_close", {"ready", "opened", "shown", "playended", "rewared", "closed"}},
        {"after_close", {"ready", "opened", "shown", "playended", "closed", "rewared"}},
        {"never", {"ready", "opened", "shown", "playended", "closed"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.reward);
        InstalledHost device(RewardProfile(c.reward));
        device.Call(0, "loadRewardedVideo", {"ad_common"});
        ASSERT_EQ(AwaitReports(device, "ad_common", 1), Strings{"ready"});
        EXPECT_EQ(device.Call(0, "isRewardedVideoReady", {"ad_common"}), "true");
        device.Call(0, "showRewardedVideo", {"ad_common"});
        EXPECT_EQ(device.Call(0, "isRewardedVideoReady", {"ad_common"}), "false");  // used up by the show
        EXPECT_EQ(AwaitReports(device, "ad_common", c.expected.size()), c.expected);
        for (const Json& r : device.listener->Reports()) {
            EXPECT_EQ(ParamsOf(r)[0], 2) << "REWARDVIDEO";
        }
    }
}

TEST(AdSequences, FullScreenAdsAndPanelsFollowTheirOwnSequences) {
    InstalledHost device(Json{{"ads", {{"init_delay", 0}}}});
    device.Call(0, "loadInterstitial", {"ad_int"});
    AwaitReports(device, "ad_int", 1);
    device.Call(0, "showInterstitial", {"ad_int"});
    EXPECT_EQ(AwaitReports(device, "ad_int", 5),
              (Strings{"ready", "opened", "shown", "playended", "closed"}));

    device.Call(0, "showRewardedVideo", {"ad_cold"});  // never loaded
    EXPECT_EQ(AwaitReports(device, "ad_cold", 1), Strings{"error"});

    device.Call(0, "showBanner", {"ad_banner", 150});
    EXPECT_EQ(AwaitReports(device, "ad_banner", 2), (Strings{"opened", "shown"}));
    device.Call(0, "removeBanner", {"ad_banner"});
    EXPECT_EQ(AwaitReports(device, "ad_banner", 3), (Strings{"opened", "shown", "closed"}));

    device.Call(0, "loadNative", {"ad_native", "", 0, 1080, 1518, 2340});
    AwaitReports(device, "ad_native", 1);
    EXPECT_EQ(device.Call(0, "isNativeReady", {"ad_native", ""}), "true");
    device.Call(0, "showNative", {"ad_native", ""});
    AwaitReports(device, "ad_native", 3);
    EXPECT_EQ(device.host().ChannelAds().RectOf(DeviceHost::AdKind::Native, "ad_native", ""),
              (DeviceHost::AdRect{0, 1080, 1518, 2340}));
    device.Call(0, "removeNative", {"ad_native", ""});
    EXPECT_EQ(AwaitReports(device, "ad_native", 4), (Strings{"ready", "opened", "shown", "closed"}));

    device.Call(0, "showFloat", {"ad_interactive", "1", 100, 300, 470, 400});
    EXPECT_EQ(AwaitReports(device, "ad_interactive", 2), (Strings{"opened", "shown"}));
    device.Call(0, "removeFloat", {"ad_interactive", "1"});
    EXPECT_EQ(AwaitReports(device, "ad_interactive", 3), (Strings{"opened", "shown", "closed"}));

    std::map<std::string, int> types;
    for (const Json& r : device.listener->Reports()) {
        types[ParamsOf(r)[1].get<std::string>()] = ParamsOf(r)[0].get<int>();
    }
    EXPECT_EQ(types,
              (std::map<std::string, int>{
                  {"ad_int", 1}, {"ad_cold", 2}, {"ad_banner", 0}, {"ad_native", 4}, {"ad_interactive", 5}}));
}

TEST(AdSequences, AFailedLoadReportsTheProfileErrorAndTheUnitCanLoadAgain) {
    InstalledHost device(Json{
        {"ads",
         {{"init_delay", 0}, {"placements", {{"ad_int", {{"fill_rate", 0}, {"error_message", "no ad"}}}}}}}});
    device.Call(0, "loadInterstitial", {"ad_int"});
    device.listener->WaitForCount(1);
    device.Call(0, "loadInterstitial", {"ad_int"});
    auto reports = device.listener->WaitForCount(2);
    ASSERT_EQ(reports.size(), 2u);
    for (const Json& r : reports) {
        EXPECT_EQ(MethodOf(r), "error");
        EXPECT_EQ(ParamsOf(r), Json::array({1, "ad_int", "", 3, "no ad"}));
    }
    EXPECT_EQ(device.Call(0, "isInterstitialReady", {"ad_int"}), "false");
}

// An overlay that records what it is asked to show and lets the test press buttons.
class RecordingOverlay : public DeviceHost::AdOverlay {
public:
    void BeginFullScreen(const DeviceHost::FullScreenAd& ad,
                         std::shared_ptr<DeviceHost::AdControls> c) override {
        std::lock_guard lock(mutex);
        fullScreen.push_back(ad);
        controls = std::move(c);
        changed.notify_all();
    }
    void EndFullScreen(DeviceHost::AdKind, const std::string& placement, const std::string&) override {
        std::lock_guard lock(mutex);
        ended.push_back(placement);
    }
    void ShowPanel(const DeviceHost::AdPanel& panel, std::shared_ptr<DeviceHost::AdControls>) override {
        std::lock_guard lock(mutex);
        panels.push_back(panel);
    }
    void HidePanel(DeviceHost::AdKind, const std::string& placement, const std::string&) override {
        std::lock_guard lock(mutex);
        hidden.push_back(placement);
    }
    std::shared_ptr<DeviceHost::AdControls> WaitForControls() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return controls != nullptr; });
        return controls;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DeviceHost::FullScreenAd> fullScreen;
    std::vector<std::string> ended;
    std::vector<DeviceHost::AdPanel> panels;
    std::vector<std::string> hidden;
    std::shared_ptr<DeviceHost::AdControls> controls;
};

TEST(AdSequences, WithAnOverlayTheAdStaysUntilThePlayerClosesIt) {
    auto overlay = std::make_shared<RecordingOverlay>();
    InstalledHost device(Json{{"ads", {{"init_delay", 0}}}}, 0.002, overlay);
    device.Call(0, "loadRewardedVideo", {"ad_common"});
    AwaitReports(device, "ad_common", 1);
    device.Call(0, "showRewardedVideo", {"ad_common"});
    auto controls = overlay->WaitForControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(AwaitReports(device, "ad_common", 5),
              (Strings{"ready", "opened", "shown", "playended", "rewared"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // far past the headless close delay
    EXPECT_EQ(MethodsFor(device.listener->Reports(), "ad_common").size(), 5u);

    EXPECT_TRUE(controls->Click());
    EXPECT_TRUE(controls->Close());
    EXPECT_FALSE(controls->Close());  // a second press does nothing
    EXPECT_EQ(AwaitReports(device, "ad_common", 7),
              (Strings{"ready", "opened", "shown", "playended", "rewared", "clicked", "closed"}));
    std::lock_guard lock(overlay->mutex);
    ASSERT_EQ(overlay->fullScreen.size(), 1u);
    EXPECT_EQ(overlay->fullScreen[0].placement, "ad_common");
    EXPECT_DOUBLE_EQ(overlay->fullScreen[0].countdownSeconds, 15 * 0.002);
    EXPECT_EQ(overlay->ended, Strings{"ad_common"});
}

TEST(AdSequences, ClosingARewardedVideoBeforeItsEndEarnsNothing) {
    auto overlay = std::make_shared<RecordingOverlay>();
    // A long video so that the close certainly comes first.
    InstalledHost device(
        Json{{"ads", {{"init_delay", 0}, {"kinds", {{"rewarded_video", {{"duration", 1000}}}}}}}}, 0.002,
        overlay);
    device.Call(0, "loadRewardedVideo", {"ad_common"});
    AwaitReports(device, "ad_common", 1);
    device.Call(0, "showRewardedVideo", {"ad_common"});
    auto controls = overlay->WaitForControls();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->Close());
    EXPECT_EQ(AwaitReports(device, "ad_common", 4), (Strings{"ready", "opened", "shown", "closed"}));
}

TEST(AdSequences, PanelsAppearOnTheOverlayAtTheirRectangles) {
    auto overlay = std::make_shared<RecordingOverlay>();
    InstalledHost device(Json{{"ads", {{"init_delay", 0}}}}, 0.002, overlay);
    device.Call(0, "showFloat", {"ad_interactive", "1", 100, 300, 470, 400});
    AwaitReports(device, "ad_interactive", 2);
    device.Call(0, "removeFloat", {"ad_interactive", "1"});
    AwaitReports(device, "ad_interactive", 3);
    std::lock_guard lock(overlay->mutex);
    ASSERT_EQ(overlay->panels.size(), 1u);
    EXPECT_EQ(overlay->panels[0].rect, (DeviceHost::AdRect{100, 300, 470, 400}));
    EXPECT_EQ(overlay->hidden, Strings{"ad_interactive"});
}

TEST(AdSequences, TheSdkReportsInitialisedOnlyAfterItsStartUpTime) {
    InstalledHost device(Json{{"ads", {{"init_delay", 50}}}}, 0.01);  // 0.5 s
    EXPECT_EQ(device.Call(0, "isInitSuccessful"), "false");
    device.Call(0, "loadRewardedVideo", {"ad_common"});  // waits for the start-up, then loads
    device.listener->WaitForCount(1);
    EXPECT_EQ(device.Call(0, "isInitSuccessful"), "true");
    EXPECT_EQ(device.Call(0, "isRewardedVideoReady", {"ad_common"}), "true");
}

TEST(AdSequences, TheH5PortalOpensInTheBrowserAndOtherUrlsAreRefused) {
    InstalledHost device;
    Engine::Application::SetUrlOpenMode(Engine::UrlOpenMode::Record);
    Engine::Application::ClearOpenedUrls();
    device.Call(0, "showH5Ad", {"https://portal.example.com/show.htm?app_key=0123456789abcdef"});
    EXPECT_THROW(device.Call(0, "showH5Ad", {"--version"}), Engine::JavaException);
    EXPECT_EQ(Engine::Application::OpenedUrls(),
              Strings{"https://portal.example.com/show.htm?app_key=0123456789abcdef"});
    Engine::Application::ClearOpenedUrls();
}

}  // namespace
}  // namespace DeviceTest
