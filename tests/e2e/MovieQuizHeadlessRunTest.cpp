/*
 * Runs the built movie-quiz program as a child process and judges it from outside, by its exit
 * code, console text, data folder and screenshots. Apart from one run on the game's own assets and
 * one on an empty asset folder, the runs use the fixture scene, whose flat colours let single
 * pixels show the toggle's state. Actions are scheduled on the command line as "seconds:argument",
 * so their times must fall in the intended order and before the end set by --run-for. The headless
 * tests rely on the sandbox passing no display variable, while the window tests add an
 * environment, and in one case a launcher, through the sandbox's options.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "tests/e2e/ProgramSandbox.hpp"

namespace E2E {
namespace {

// Colours of the test scene: page background, toggle box, toggle check.
constexpr Engine::Pixel kPage{0x20, 0x28, 0x38, 255};
constexpr Engine::Pixel kCheck{0x20, 0xC0, 0x40, 255};
constexpr Engine::Pixel kBox{0xF0, 0xF0, 0xF0, 255};

// Puts the fixture's --assets pair in front of the caller's own arguments, so a test lists just
// what it is about.
std::vector<std::string> WithTestScene(std::vector<std::string> more) {
    std::vector<std::string> args = {"--assets", FixtureAssets()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Restarts the search one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(MovieQuizHeadlessRun, WithoutADisplayItRunsHeadlessLoadsTheFirstSceneAndEndsAfterRunFor) {
    ProgramSandbox sandbox;
    // No --headless is given: the program must find out by itself that there is no display.
    const ProgramResult r = sandbox.Run(WithTestScene({"--run-for", "1"}));
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find("no display (DISPLAY and WAYLAND_DISPLAY are not set): running headless"),
              std::string::npos)
        << r.out;
    // An exact count, so a scene that is loaded a second time fails the test as well.
    EXPECT_EQ(Count(r.out, "scene loaded: StartScene"), 1u) << r.out;
    EXPECT_NE(r.out.find("game server stopped"), std::string::npos) << "the server is stopped at the end";
    EXPECT_TRUE(std::filesystem::exists(sandbox.DataDir() / "prefs.db"))
        << "the store lives in the data folder";
    EXPECT_TRUE(std::filesystem::exists(sandbox.DataDir() / "device.json")) << "the device host ran there";
}

TEST(MovieQuizHeadlessRun, ByDefaultTheGamesOwnStartSceneRunsAndMirrorsTheLogIntoTheDataFolder) {
    ProgramSandbox sandbox;
    // Without --assets the program falls back to the game's own assets, whose start scene brings
    // the log writer checked below.
    const ProgramResult r = sandbox.Run({"--run-for", "1.5"});
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_EQ(Count(r.out, "scene loaded: StartScene"), 1u) << r.out;
    std::ifstream log(sandbox.DataDir() / "outLog.txt");
    std::ostringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("scene loaded: StartScene"), std::string::npos)
        << "the start scene's log writer keeps the engine log in the data folder";
}

TEST(MovieQuizHeadlessRun, AScreenshotIsAPngOfTheReferenceSizeShowingTheScene) {
    ProgramSandbox sandbox;
    const std::filesystem::path shot = sandbox.Root() / "scene.png";
    const ProgramResult r = sandbox.Run(
        WithTestScene({"--headless", "--run-for", "1", "--screenshot-at", "0.5:" + shot.string()}));
    // A fatal check, because the picture read below exists only if the run succeeded.
    ASSERT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find("screenshot saved: " + shot.string()), std::string::npos) << r.out;
    const auto image = Engine::LoadImageFile(shot.string());
    ASSERT_EQ(image->width(), 720);
    ASSERT_EQ(image->height(), 1280);
    EXPECT_EQ(image->GetPixel(20, 20), kPage);
    // (360, 640) is the middle of the 720 by 1280 picture, where the check is drawn. (245, 640)
    // lies 115 pixels to its left, past the check but still on the box.
    EXPECT_EQ(image->GetPixel(360, 640), kCheck);
    EXPECT_EQ(image->GetPixel(245, 640), kBox);
}

TEST(MovieQuizHeadlessRun, ATapAtAnObjectPathReachesItThroughTheInput) {
    ProgramSandbox sandbox;
    const std::filesystem::path before = sandbox.Root() / "before.png";
    const std::filesystem::path after = sandbox.Root() / "after.png";
    // The times carry the test: the first picture at 0.3 s, the tap at 0.5 s, the second picture
    // at 1 s and the end at 1.2 s. A tap moved before 0.3 s or after 1 s would make the two
    // pictures alike.
    const ProgramResult r = sandbox.Run(
        WithTestScene({"--run-for", "1.2", "--screenshot-at", "0.3:" + before.string(), "--tap-at",
                       "0.5:TestRoot/Toggle", "--screenshot-at", "1:" + after.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find("tapped TestRoot/Toggle"), std::string::npos) << r.out;
    EXPECT_EQ(Engine::LoadImageFile(before.string())->GetPixel(360, 640), kCheck);
    // With the check gone, the box colour shows at the same middle pixel.
    EXPECT_EQ(Engine::LoadImageFile(after.string())->GetPixel(360, 640), kBox)
        << "the toggle was switched off";
}

TEST(MovieQuizHeadlessRun, ATapAtAPathWithNoObjectIsALoggedErrorAndTheRunGoesOn) {
    ProgramSandbox sandbox;
    const std::filesystem::path shot = sandbox.Root() / "later.png";
    // The screenshot is due 0.5 s after the failing tap, so its file proves that later actions
    // still run.
    const ProgramResult r =
        sandbox.Run(WithTestScene({"--run-for", "1", "--tap-at", "0.3:TestRoot/NoSuchButton",
                                   "--screenshot-at", "0.8:" + shot.string()}));
    EXPECT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.err.find("--tap-at 0.3:TestRoot/NoSuchButton: there is no active object at that path"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the run went on after the failed tap";
}

TEST(MovieQuizHeadlessRun, AScreenshotThatCannotBeSavedIsAnErrorAndTheExitCodeSaysSo) {
    ProgramSandbox sandbox;
    // The parent folder is deliberately not created, which is what makes the save fail.
    const std::filesystem::path shot = sandbox.Root() / "missing-folder" / "shot.png";
    const ProgramResult r =
        sandbox.Run(WithTestScene({"--run-for", "1", "--screenshot-at", "0.2:" + shot.string()}));
    EXPECT_EQ(r.exitCode, 1) << r.All();
    EXPECT_NE(r.err.find("--screenshot-at 0.2:" + shot.string()), std::string::npos) << r.err;
}

TEST(MovieQuizHeadlessRun, AMissingFirstSceneEndsTheRunWithExitCodeOne) {
    ProgramSandbox sandbox;
    // The Scenes folder exists but is empty, so the run fails for want of the scene file and not
    // of the folder.
    std::filesystem::create_directories(sandbox.Root() / "empty-assets" / "Assets" / "Scenes");
    const ProgramResult r =
        sandbox.Run({"--assets", (sandbox.Root() / "empty-assets").string(), "--run-for", "5"}, 30);
    // A failed load must end the program by itself: a run killed at the 30 s limit would leave the
    // exit code at -1.
    EXPECT_EQ(r.exitCode, 1) << r.All();
    EXPECT_NE(r.err.find("cannot load the scene StartScene"), std::string::npos) << r.err;
}

TEST(MovieQuizWindow, OnADisplayTheGameOpensA405By720WindowWhoseScreenIsTheWindow) {
    ProgramSandbox sandbox;
    const std::filesystem::path shot = sandbox.Root() / "window.png";
    ProgramSandbox::Options onXvfb;
    // The launcher needs its full path because the sandbox starts it without a PATH search. The -a
    // option lets xvfb-run pick a free display number, and the 1024x768 screen has room for a
    // window 405 wide and 720 high.
    onXvfb.launcher = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24"};
    // The X and D-Bus libraries SDL loads for a window keep a few allocations to the end
    // (they are unloaded first, so they cannot be suppressed by name); the leak check of
    // our own code runs in every other program test.
    onXvfb.environment = {"SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"};
    const ProgramResult r = sandbox.Run(
        WithTestScene({"--run-for", "1", "--screenshot-at", "0.5:" + shot.string()}), 120, onXvfb);
    ASSERT_EQ(r.exitCode, 0) << r.All();
    // Searches both streams, so the headless notice must be missing from stdout and stderr alike.
    EXPECT_EQ(r.All().find("running headless"), std::string::npos) << r.All();
    EXPECT_NE(r.out.find("scene loaded: StartScene"), std::string::npos) << r.out;
    const auto image = Engine::LoadImageFile(shot.string());
    EXPECT_EQ(image->width(), 405);
    EXPECT_EQ(image->height(), 720);
    // (202, 360) is the middle of the 405 by 720 window, the counterpart of (360, 640) in the
    // reference size.
    EXPECT_EQ(image->GetPixel(202, 360), kCheck) << "the page is laid out for the window's size";
}

TEST(MovieQuizWindow, SdlsScreenlessVideoDriversRunHeadlessSoThatNoAdWaitsForAnInvisibleClose) {
    for (const char* driver : {"dummy", "offscreen"}) {
        // A new sandbox per driver, so the second run does not start on the data of the first.
        ProgramSandbox sandbox;
        ProgramSandbox::Options options;
        // DISPLAY is set so that a missing display cannot be the reason for running headless; the
        // expected message has to name the driver instead.
        options.environment = {std::string("SDL_VIDEODRIVER=") + driver, "DISPLAY=:99"};
        const ProgramResult r = sandbox.Run(WithTestScene({"--run-for", "0.5"}), 120, options);
        EXPECT_EQ(r.exitCode, 0) << r.All();
        EXPECT_NE(r.out.find(std::string("SDL_VIDEODRIVER=") + driver + " shows no window: running headless"),
                  std::string::npos)
            << r.out;
    }
}

}  // namespace
}  // namespace E2E
