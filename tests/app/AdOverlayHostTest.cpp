/*
 * Runs the ad overlay view together with an installed device host, so that showing, closing and
 * clicking an ad pass through both. Requests enter through device.Call; the host answers with
 * reports to its listener and with changes posted to the main-thread queue, which reach the view
 * only when that queue is drained. Pointer events travel the other way, from the view to the host,
 * which turns them into reports. Each test therefore waits for a report, then drains, before it
 * looks at the view.
 */
#include <gtest/gtest.h>

#include "app/shell/AdOverlayLayout.hpp"
#include "app/shell/AdOverlayView.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/device/DeviceTestSupport.hpp"

namespace MovieQuiz {
namespace {

using DeviceTest::InstalledHost;
using DeviceTest::Json;

constexpr int kW = 720;
constexpr int kH = 1280;

bool HasReport(const std::vector<Json>& reports, const std::string& method) {
    for (const Json& r : reports) {
        if (DeviceTest::MethodOf(r) == method) {
            return true;
        }
    }
    return false;
}

// Drains the main-thread queue until the condition holds (the host posts from its threads).
bool DrainUntil(const std::function<bool()>& done) {
    // Each round sleeps at least one millisecond, so a condition that never comes true fails the
    // test after about two seconds or more instead of hanging it.
    for (int i = 0; i < 2000 && !done(); ++i) {
        Engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(AdOverlayWithDeviceHost, ARewardedVideoStaysOnScreenUntilThePlayerClosesItAndThenReportsClosed) {
    // The view counts down on this clock, which stands still until the test moves it, while the
    // host runs on real time scaled by 0.002. However long the sleep below lasts, the close button
    // cannot appear before now changes.
    double now = 0;
    auto view = std::make_shared<AdOverlayView>([&now] { return now; });
    InstalledHost device(
        Json{{"ads", {{"init_delay", 0}, {"kinds", {{"rewarded_video", {{"duration", 15}}}}}}}}, 0.002, view);
    device.Call(0, "loadRewardedVideo", {"ad_common"});
    device.listener->WaitForMethod("ready");
    device.Call(0, "showRewardedVideo", {"ad_common"});
    device.listener->WaitForMethod("rewared");

    ASSERT_TRUE(DrainUntil([&] { return view->ShowsFullScreen(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // far past the scaled close delay
    EXPECT_FALSE(HasReport(device.listener->Reports(), "closed"))
        << "with an overlay the player closes the ad";

    now = 1;  // the 15 s of the profile, scaled: 0.03 s
    ASSERT_TRUE(view->CloseButtonVisible());
    const Engine::PixelRect close = FullScreenAdLayout::For(kW, kH).closeButton;
    const float x = static_cast<float>(close.x + close.width / 2);
    const float y = static_cast<float>(close.y + close.height / 2);
    view->HandlePointer({Engine::WindowEvent::Kind::PointerDown, x, y, 0}, kW, kH);
    view->HandlePointer({Engine::WindowEvent::Kind::PointerUp, x, y, 0}, kW, kH);

    EXPECT_TRUE(HasReport(device.listener->WaitForMethod("closed"), "closed"));
    EXPECT_TRUE(DrainUntil([&] { return !view->ShowsFullScreen(); })) << "the ad leaves the screen";
}

TEST(AdOverlayWithDeviceHost, ABannerShownByTheGameAppearsAtItsRectangleAndItsClicksAreReported) {
    double now = 0;
    auto view = std::make_shared<AdOverlayView>([&now] { return now; });
    InstalledHost device(Json{{"ads", {{"init_delay", 0}}}}, 0.002, view);
    // The rectangle is given as left, right, top, bottom, so the banner spans y 1130 to 1280. The
    // tap below at kH - 70 = 1210 falls inside it.
    device.Call(0, "showBanner", {"ad_banner", 0, kW, kH - 150, kH});
    device.listener->WaitForMethod("shown");
    ASSERT_TRUE(DrainUntil([&] { return view->PanelCount() == 1; }));

    view->HandlePointer({Engine::WindowEvent::Kind::PointerDown, kW / 2.0f, kH - 70.0f, 0}, kW, kH);
    view->HandlePointer({Engine::WindowEvent::Kind::PointerUp, kW / 2.0f, kH - 70.0f, 0}, kW, kH);
    EXPECT_TRUE(HasReport(device.listener->WaitForMethod("clicked"), "clicked"));

    device.Call(0, "removeBanner", {"ad_banner"});
    EXPECT_TRUE(DrainUntil([&] { return view->PanelCount() == 0; }));
}

}  // namespace
}  // namespace MovieQuiz
