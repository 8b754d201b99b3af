#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stdlib.h>

#include "app/shell/AdOverlayView.hpp"
#include "app/shell/ShellRenderer.hpp"
#include "app/shell/WindowFrameShape.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "tests/app/AppTestSupport.hpp"

namespace MovieQuiz {
namespace {

using Engine::WindowEvent;
using Kind = WindowEvent::Kind;

constexpr Engine::Pixel kGame{255, 0, 255, 255};

// A renderer with a frame in memory and scripted window events.
class ScriptedRenderer final : public Engine::Renderer {
public:
    ScriptedRenderer() : m_frame(720, 1280, kGame) {}
    int width() const override { return 720; }
    int height() const override { return 1280; }
    Engine::RenderTarget* BeginFrame() override { return &m_frame.target; }
    void EndFrame() override { ++presented; }
    bool KeepsLastFrame() const override { return keeps; }
    void EndUnchangedFrame() override { ++unchanged; }
    std::vector<WindowEvent> PollEvents() override { return std::exchange(events, {}); }
    const Engine::RenderTarget* Frame() const override { return &m_frame.target; }
    Engine::Pixel At(int x, int y) const { return m_frame.At(x, y); }

    std::vector<WindowEvent> events;
    int presented = 0;
    int unchanged = 0;
    bool keeps = false;

private:
    AppTest::Frame m_frame;
};

std::vector<Kind> KindsOf(const std::vector<WindowEvent>& events) {
    std::vector<Kind> kinds;
    for (const WindowEvent& e : events) {
        kinds.push_back(e.kind);
    }
    return kinds;
}

TEST(ShellRenderer, TheAdOverlayIsDrawnOverTheFinishedFrameAndTakesThePointerWhileItCoversTheGame) {
    auto overlay = std::make_shared<AdOverlayView>([] { return 0.0; });
    auto inner = std::make_unique<ScriptedRenderer>();
    ScriptedRenderer& script = *inner;
    ShellRenderer shell(std::move(inner), overlay);

    script.events = {{Kind::PointerDown, 10, 10, 0}, {Kind::PointerUp, 10, 10, 0}};
    EXPECT_EQ(KindsOf(shell.PollEvents()), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));

    overlay->BeginFullScreen({DeviceHost::AdKind::Interstitial, "ad_int", "", "Sample interstitial ad", 5},
                             std::make_shared<AppTest::CountingControls>());
    Engine::MainThread::Drain();
    ASSERT_NE(shell.BeginFrame(), nullptr);
    EXPECT_EQ(script.At(360, 640), kGame) << "the game draws first";
    shell.EndFrame();
    EXPECT_EQ(script.presented, 1);
    EXPECT_NE(script.At(360, 640), kGame) << "then the ad covers it, before the frame is shown";

    script.events = {{Kind::PointerDown, 10, 10, 0}, {Kind::PointerUp, 10, 10, 0}, {Kind::Quit, 0, 0, 0}};
    EXPECT_EQ(KindsOf(shell.PollEvents()), std::vector<Kind>{Kind::Quit});
    EXPECT_TRUE(shell.closeRequested());
}

TEST(ShellRenderer, WithoutAnOverlayEveryEventReachesTheGame) {
    auto inner = std::make_unique<ScriptedRenderer>();
    ScriptedRenderer& script = *inner;
    ShellRenderer shell(std::move(inner), nullptr);
    script.events = {{Kind::PointerMove, 1, 2, 0}, {Kind::PointerDown, 1, 2, 0}, {Kind::Resized, 0, 0, 0}};
    EXPECT_EQ(KindsOf(shell.PollEvents()),
              (std::vector<Kind>{Kind::PointerMove, Kind::PointerDown, Kind::Resized}));
    EXPECT_FALSE(shell.closeRequested());
    EXPECT_EQ(shell.width(), 720);
    EXPECT_EQ(shell.Frame(), script.Frame());
}

// The window SDL made last (tests make one at a time).
SDL_Window* NewestWindow() {
    for (Uint32 id = 256; id > 0; --id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) {
            return w;
        }
    }
    return nullptr;
}

TEST(ShellRenderer, InAWindowTheGamesScreenIsTheWindowAndFollowsItsResizes) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::WindowRenderer::Options options;
    options.windowWidth = 405;
    options.windowHeight = 720;
    ShellRenderer shell(std::make_unique<Engine::WindowRenderer>(options), nullptr);
    EXPECT_EQ(shell.width(), 405);
    EXPECT_EQ(shell.height(), 720);
    EXPECT_EQ(Engine::Screen::width(), 405);
    EXPECT_EQ(Engine::Camera::screenHeight(), 720);

    SDL_Window* window = NewestWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 800);
    shell.PollEvents();
    EXPECT_EQ(shell.width(), 600);
    EXPECT_EQ(shell.height(), 800);
    EXPECT_EQ(Engine::Screen::width(), 600);
    EXPECT_EQ(Engine::Screen::height(), 800);
    EXPECT_EQ(Engine::Camera::screenWidth(), 600);
    ASSERT_NE(shell.BeginFrame(), nullptr);
    EXPECT_EQ(shell.Frame()->width, 600);
    shell.EndFrame();
    Engine::Screen::SetSize(720, 1280);
    Engine::Camera::SetScreenSize(720, 1280);
}

TEST(ShellRenderer, TheScreenFollowsTheWindowOnlyWithinTheShapesThePagesAreMadeFor) {
    struct Case {
        int windowW, windowH, frameW, frameH;
    };
    for (const Case& c : {Case{405, 720, 405, 720}, Case{1080, 2340, 1080, 2340}, Case{600, 800, 600, 800},
                          Case{1280, 720, 540, 720}, Case{1000, 1000, 750, 1000}, Case{400, 1200, 400, 866},
                          Case{1, 1, 1, 1}}) {
        const FrameSize frame = FrameSizeForWindow(c.windowW, c.windowH);
        EXPECT_EQ(frame.width, c.frameW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(frame.height, c.frameH) << c.windowW << "x" << c.windowH;
    }
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(ShellRenderer, AWideWindowLetterBoxesTheScreenAndTheMouseLandsOnTheSamePointsOfIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::WindowRenderer::Options options;
    options.windowWidth = 405;
    options.windowHeight = 720;
    auto window = std::make_unique<Engine::WindowRenderer>(options);
    Engine::WindowRenderer& inner = *window;
    ShellRenderer shell(std::move(window), nullptr);
    ASSERT_NE(NewestWindow(), nullptr);
    SDL_SetWindowSize(NewestWindow(), 1280, 720);
    shell.PollEvents();
    ASSERT_EQ(shell.width(), 540) << "a 3:4 screen, drawn at the window's own pixels";
    ASSERT_EQ(shell.height(), 720);
    const Engine::WindowRenderer::Viewport v = inner.viewport();
    EXPECT_EQ(v.x, 370);
    EXPECT_EQ(v.w, 540);
    EXPECT_EQ(v.h, 720);

    // A drag from the screen's top left to its centre, then a click in the black bar.
    PushMouse(SDL_MOUSEBUTTONDOWN, 370 + 10, 20);
    PushMouse(SDL_MOUSEMOTION, 370 + 270, 360);
    PushMouse(SDL_MOUSEBUTTONUP, 370 + 270, 360);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 360);
    const std::vector<WindowEvent> events = shell.PollEvents();
    ASSERT_EQ(KindsOf(events),
              (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, Kind::PointerDown}));
    EXPECT_FLOAT_EQ(events[0].x, 10);
    EXPECT_FLOAT_EQ(events[0].y, 20);
    EXPECT_FLOAT_EQ(events[1].x, 270);
    EXPECT_FLOAT_EQ(events[2].y, 360);
    EXPECT_LT(events[3].x, 0) << "the bar is outside the game's screen";
    EXPECT_FALSE(shell.closeRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(KindsOf(shell.PollEvents()), std::vector<Kind>{Kind::Quit});
    EXPECT_TRUE(shell.closeRequested());
    Engine::Screen::SetSize(720, 1280);
    Engine::Camera::SetScreenSize(720, 1280);
}

TEST(ShellRenderer, AFrameLeftUndrawnHandsOutNoTargetAndKeepsTheLastDrawnFrame) {
    auto inner = std::make_unique<ScriptedRenderer>();
    ScriptedRenderer& script = *inner;
    ShellRenderer shell(std::move(inner), nullptr);

    shell.SetDrawsThisFrame(false);
    EXPECT_EQ(shell.BeginFrame(), nullptr);
    shell.EndFrame();
    EXPECT_EQ(script.presented, 0) << "nothing is presented for an undrawn frame";
    EXPECT_EQ(shell.Frame(), script.Frame()) << "the screenshot source is still the inner frame";

    shell.SetDrawsThisFrame(true);
    EXPECT_NE(shell.BeginFrame(), nullptr);
    shell.EndFrame();
    EXPECT_EQ(script.presented, 1);
}

// The game's draws may be skipped only when the overlay would draw over the kept frame
// exactly what it drew last time.
TEST(ShellRenderer, TheFrameCountsAsKeptOnlyWhileTheOverlayWouldDrawTheSame) {
    double now = 0;
    auto overlay = std::make_shared<AdOverlayView>([&now] { return now; });
    auto inner = std::make_unique<ScriptedRenderer>();
    ScriptedRenderer& script = *inner;
    script.keeps = true;
    ShellRenderer shell(std::move(inner), overlay);
    auto frame = [&] {
        const bool kept = shell.BeginFrame() != nullptr && shell.KeepsLastFrame();
        kept ? shell.EndUnchangedFrame() : shell.EndFrame();
        return kept;
    };

    EXPECT_TRUE(frame()) << "no overlay, the kept frame stands";
    overlay->ShowPanel({DeviceHost::AdKind::Banner, "ad_banner", "b1", {0, 720, 1180, 1280}, "Banner"},
                       std::make_shared<AppTest::CountingControls>());
    Engine::MainThread::Drain();
    EXPECT_FALSE(frame()) << "a banner appeared";
    EXPECT_TRUE(frame()) << "the same banner over the same frame";

    overlay->BeginFullScreen({DeviceHost::AdKind::Interstitial, "ad_int", "", "Sample interstitial ad", 5},
                             std::make_shared<AppTest::CountingControls>());
    Engine::MainThread::Drain();
    EXPECT_FALSE(frame());
    now = 0.5;
    EXPECT_FALSE(frame()) << "the countdown moves";
    EXPECT_EQ(script.presented, 3);
    EXPECT_EQ(script.unchanged, 2);

    script.keeps = false;
    overlay->HidePanel(DeviceHost::AdKind::Banner, "ad_banner", "b1");
    Engine::MainThread::Drain();
    EXPECT_FALSE(frame()) << "a renderer that does not keep its frame always draws";
}

}  // namespace
}  // namespace MovieQuiz
