/*
 * Checks the ad overlay view alone, with a clock set by hand, controls that count clicks and
 * closes, and frames in memory. Ads and panels are changed by calls that only post to the
 * main-thread queue, so each test drains before it expects their effect. Drawing is checked by
 * comparing pixels with the fill colour, and input by whether HandlePointer returns true, meaning
 * that the overlay took the event, or false, meaning that the game gets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/AdOverlayLayout.hpp"
#include "app/shell/AdOverlayView.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/app/AppTestSupport.hpp"

namespace MovieQuiz {
namespace {

using AppTest::CountingControls;
using AppTest::Frame;
using Engine::Pixel;
using Engine::WindowEvent;

constexpr int kW = 720;
constexpr int kH = 1280;
// Fills each frame before the view draws, so a pixel that still has this colour was not painted
// over.
constexpr Pixel kGame{255, 0, 255, 255};

// The kind and the name "ad_common" identify the ad: EndFullScreen has to give the same ones to
// take it down. The countdown is in seconds of the view's clock.
DeviceHost::FullScreenAd RewardedAd(double countdown) {
    return {DeviceHost::AdKind::RewardedVideo, "ad_common", "", "Sample rewarded_video ad", countdown};
}

struct Centre {
    float x;
    float y;
};
Centre CentreOf(const Engine::PixelRect& r) {
    return {static_cast<float>(r.x) + static_cast<float>(r.width) / 2,
            static_cast<float>(r.y) + static_cast<float>(r.height) / 2};
}

// Press and release at a point; whether the overlay took each of the two.
std::pair<bool, bool> Tap(AdOverlayView& view, Centre at) {
    const bool down = view.HandlePointer({WindowEvent::Kind::PointerDown, at.x, at.y, 0}, kW, kH);
    const bool up = view.HandlePointer({WindowEvent::Kind::PointerUp, at.x, at.y, 0}, kW, kH);
    return {down, up};
}

// The view reads `now` through the captured fixture, so time passes only when a test adds to it.
// `now` is declared before the view and is therefore set before the view can ask for it.
class AdOverlayViewTest : public ::testing::Test {
protected:
    double now = 100;
    std::shared_ptr<AdOverlayView> view = std::make_shared<AdOverlayView>([this] { return now; });
    std::shared_ptr<CountingControls> controls = std::make_shared<CountingControls>();
    FullScreenAdLayout layout = FullScreenAdLayout::For(kW, kH);
};

TEST_F(AdOverlayViewTest, AFullScreenAdCoversTheGameAndClosesOnlyAfterItsCountdown) {
    view->BeginFullScreen(RewardedAd(5), controls);
    EXPECT_FALSE(view->ShowsFullScreen()) << "host threads only post; the main thread applies";
    Engine::MainThread::Drain();
    ASSERT_TRUE(view->ShowsFullScreen());
    EXPECT_DOUBLE_EQ(view->SecondsLeft(), 5.0);

    Frame frame(kW, kH, kGame);
    view->Draw(frame.target);
    // The point (4, 1276) lies in the bottom-left corner, on the backdrop and outside the card,
    // while (360, 640) lies on the card.
    EXPECT_NE(frame.At(4, kH - 4), kGame) << "the game is covered";
    EXPECT_NE(frame.At(kW / 2, kH / 2), frame.At(4, kH - 4)) << "the advert card stands out";
    const Centre close = CentreOf(layout.closeButton);
    const Pixel countingDown = frame.At(static_cast<int>(close.x), static_cast<int>(close.y));

    EXPECT_EQ(Tap(*view, close), std::make_pair(true, true)) << "taps on the ad never reach the game";
    EXPECT_EQ(controls->closes, 0) << "no close button during the countdown";

    // The clock goes from 100 to 105, exactly the countdown, so this also fixes the boundary: the
    // button is there at zero seconds left, not just after it.
    now += 5;
    EXPECT_TRUE(view->CloseButtonVisible());
    Frame after(kW, kH, kGame);
    view->Draw(after.target);
    EXPECT_NE(after.At(static_cast<int>(close.x), static_cast<int>(close.y)), countingDown)
        << "the close button takes the countdown's place";
    Tap(*view, close);
    EXPECT_EQ(controls->closes, 1);
    // Closing only tells the controls. The ad stays up and goes on taking taps until EndFullScreen
    // is applied, so a second press must not reach the controls again.
    Tap(*view, close);
    EXPECT_EQ(controls->closes, 1) << "one close per ad";

    Tap(*view, CentreOf(layout.card));
    EXPECT_EQ(controls->clicks, 1) << "a tap on the advert is a click";
    Tap(*view, {5, static_cast<float>(kH) - 5});
    EXPECT_EQ(controls->clicks, 1) << "the backdrop is no click";

    view->EndFullScreen(DeviceHost::AdKind::RewardedVideo, "ad_common", "");
    Engine::MainThread::Drain();
    EXPECT_FALSE(view->ShowsFullScreen());
    Frame gone(kW, kH, kGame);
    view->Draw(gone.target);
    EXPECT_EQ(gone.At(kW / 2, kH / 2), kGame);
    EXPECT_EQ(Tap(*view, CentreOf(layout.card)), std::make_pair(false, false));
}

TEST_F(AdOverlayViewTest, TheScriptedPlayersPressClosesOnlyOnceTheCloseButtonShows) {
    EXPECT_FALSE(view->PressCloseButton()) << "no ad on screen";
    view->BeginFullScreen(RewardedAd(3), controls);
    Engine::MainThread::Drain();
    EXPECT_FALSE(view->PressCloseButton()) << "still counting down";
    EXPECT_EQ(controls->closes, 0);
    now += 3;
    EXPECT_TRUE(view->PressCloseButton());
    EXPECT_EQ(controls->closes, 1);
    view->PressCloseButton();
    EXPECT_EQ(controls->closes, 1) << "one close per ad";
}

TEST_F(AdOverlayViewTest, TheEndOfAnotherAdLeavesTheShownOneUp) {
    view->BeginFullScreen(RewardedAd(1), controls);
    // All three changes wait in the queue and are applied in order by one Drain. The first end
    // differs from the shown ad in its kind, the second in its name, so a match on only one of the
    // two would wrongly remove it.
    view->EndFullScreen(DeviceHost::AdKind::Interstitial, "ad_common", "");
    view->EndFullScreen(DeviceHost::AdKind::RewardedVideo, "ad_other", "");
    Engine::MainThread::Drain();
    EXPECT_TRUE(view->ShowsFullScreen());
}

TEST_F(AdOverlayViewTest, APressThatBeganOnTheGameEndsOnTheGameEvenUnderAnAd) {
    const float x = kW / 2.0f;
    const float y = kH / 2.0f;
    EXPECT_FALSE(view->HandlePointer({WindowEvent::Kind::PointerDown, x, y, 0}, kW, kH));
    view->BeginFullScreen(RewardedAd(1), controls);
    Engine::MainThread::Drain();
    // The ad takes the move, so the game does not follow the pointer under it. The release is
    // still passed on, because the game saw the press and would otherwise keep a button held that
    // nobody holds, and it must not count as a click on the ad.
    EXPECT_TRUE(view->HandlePointer({WindowEvent::Kind::PointerMove, x, y, 0}, kW, kH));
    EXPECT_FALSE(view->HandlePointer({WindowEvent::Kind::PointerUp, x, y, 0}, kW, kH));
    EXPECT_EQ(controls->clicks, 0);
}

TEST_F(AdOverlayViewTest, PanelsSitAtTheirRectanglesAndTakeOnlyTheTapsOnThem) {
    const DeviceHost::AdRect bottom{0, kW, kH - 150, kH};
    view->ShowPanel({DeviceHost::AdKind::Banner, "ad_banner", "", bottom, "Sample banner ad"}, controls);
    Engine::MainThread::Drain();
    EXPECT_EQ(view->PanelCount(), 1u);

    Frame frame(kW, kH, kGame);
    view->Draw(frame.target);
    // The banner starts at row 1130: row 1205 is in its middle and row 1129 is the last one above
    // it, which must keep the game's colour.
    EXPECT_NE(frame.At(kW / 2, kH - 75), kGame);
    EXPECT_EQ(frame.At(kW / 2, kH - 151), kGame);

    EXPECT_EQ(Tap(*view, {kW / 2.0f, kH - 75.0f}), std::make_pair(true, true));
    EXPECT_EQ(controls->clicks, 1);
    EXPECT_EQ(Tap(*view, {kW / 2.0f, kH / 2.0f}), std::make_pair(false, false)) << "the game keeps the rest";

    view->HidePanel(DeviceHost::AdKind::Banner, "ad_banner", "");
    Engine::MainThread::Drain();
    EXPECT_EQ(view->PanelCount(), 0u);
}

TEST_F(AdOverlayViewTest, ChangesPostedAfterTheViewIsGoneAreDropped) {
    view->BeginFullScreen(RewardedAd(1), controls);
    // The change posted above is still queued when the view goes away, so Drain runs it with no
    // view to apply it to. A mistake here shows as a crash or a sanitizer report, not as a failed
    // expectation.
    view.reset();
    Engine::MainThread::Drain();  // must not touch the destroyed view
    SUCCEED();
}

}  // namespace
}  // namespace MovieQuiz
