/*
 * Tests the process-wide settings of Application and Screen: data and asset paths, frame rate, URL
 * opening, quit requests and screen size. Since that state outlives a test, the tests put back
 * what they change, and environment variables are swapped through ScopedEnv. URLs are either
 * recorded in a list or handed to an xdg-open found on PATH, which the tests replace with small
 * scripts. A failing opener is reported through a callback that runs when the main thread drains
 * its queue.
 */
#include "engine/platform/Application.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/platform/Screen.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace Engine {
namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer, so it has to outlive this
    // object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because setenv may invalidate the pointer that getenv returned.
            m_old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // The optional tells a variable that was unset from one that was empty, so each returns to its
    // former state.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The data path is chosen once; these tests set it explicitly to start from scratch.
void ResetDataPath() {
    Application::SetPersistentDataPath("");
}

TEST(ApplicationPaths, TheDataDirectoryComesFromTheAppThenXdgThenHome) {
    PlayerPrefsTest::TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
        // Has to follow the ScopedEnv, because the environment is consulted when the path is next
        // chosen.
        ResetDataPath();
        EXPECT_EQ(Application::persistentDataPath(), (dir.path() / "xdg" / "movie-quiz").string());
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xdg" / "movie-quiz"));
    }
    {
        // The XDG base directory rules require absolute paths, so a relative one is passed over
        // and HOME decides.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", (dir.path() / "home").c_str());
        ResetDataPath();
        EXPECT_EQ(Application::persistentDataPath(), (dir.path() / "home/.local/share/movie-quiz").string());
    }
    Application::SetPersistentDataPath((dir.path() / "chosen").string());
    // A path set by the app is used as it is, with no folder appended, unlike the two derived from
    // the environment.
    EXPECT_EQ(Application::persistentDataPath(), (dir.path() / "chosen").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "chosen"));
    ResetDataPath();
}

TEST(ApplicationPaths, AnUncreatableDataDirectoryIsAClearError) {
    PlayerPrefsTest::TempDir dir;
    PlayerPrefsTest::WriteFile(dir.path() / "file", "x");
    // The parent is a regular file, so no directory can be made below it. Setting the path stands
    // outside the try: the error is expected from reading it.
    Application::SetPersistentDataPath((dir.path() / "file" / "sub").string());
    try {
        Application::persistentDataPath();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "file" / "sub").string()), std::string::npos);
    }
    ResetDataPath();
}

TEST(ApplicationPaths, StreamingAssetsLiveUnderTheAssetRoot) {
    Application::SetAssetRoot("/opt/game/assets");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/game/assets/Assets/StreamingAssets");
    Application::SetStreamingAssetsPath("/srv/streaming");
    EXPECT_EQ(Application::streamingAssetsPath(), "/srv/streaming");
    // Setting the root again also drops the explicit streaming path, so the path is derived from
    // the root once more.
    Application::SetAssetRoot(MQ_ASSETS_DIR);
    EXPECT_EQ(Application::streamingAssetsPath(), std::string(MQ_ASSETS_DIR) + "/Assets/StreamingAssets");
}

TEST(ApplicationSettings, TheBuildReportsAndroidAndKeepsTheFrameRate) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::SetTargetFrameRate(0);
    // Zero is not kept as a rate; it reads back as -1.
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST(ApplicationUrls, WebAddressesAreRecordedAndEverythingElseIsRefused) {
    Application::SetUrlOpenMode(UrlOpenMode::Record);
    Application::ClearOpenedUrls();
    EXPECT_TRUE(Application::OpenURL("https://example.com/privacy.html?x=1&y=2"));
    // The scheme is matched without regard to case, and the address is recorded in its original
    // spelling.
    EXPECT_TRUE(Application::OpenURL("HTTP://127.0.0.1:8080/agreement"));
    // Covers an option-like word, other schemes, a space, a missing host, a line break and empty
    // text.
    for (const char* refused : {"--help", "file:///etc/passwd", "javascript:alert(1)", "https://a b",
                                "http://", "https://example.com/\nsecond", ""}) {
        EXPECT_FALSE(Application::OpenURL(refused)) << refused;
    }
    // Comparing the whole list also shows that the refused addresses left no entry.
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/privacy.html?x=1&y=2",
                                                                   "HTTP://127.0.0.1:8080/agreement"}));
    Application::ClearOpenedUrls();
}

TEST(ApplicationUrls, TheBrowserGetsTheUrlAsOneArgumentWithoutAShell) {
    PlayerPrefsTest::TempDir dir;
    std::filesystem::path out = dir.path() / "args.txt";
    // A stand-in xdg-open that writes down how many arguments it got, and the first.
    PlayerPrefsTest::WriteFile(dir.path() / "xdg-open",
                               "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$MQ_URL_OUT.tmp\"\n"
                               "mv \"$MQ_URL_OUT.tmp\" \"$MQ_URL_OUT\"\n");
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    // The temporary directory comes first so that the script is found before an installed
    // xdg-open; the rest of PATH is still needed for mv.
    std::string path =
        dir.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    ScopedEnv pathEnv("PATH", path.c_str());
    ScopedEnv outEnv("MQ_URL_OUT", out.c_str());

    // A shell would run the touch command in this address and leave a file named pwned. ${IFS}
    // stands in for a space, which OpenURL refuses.
    const std::string url = "https://example.com/a?x=1&y=$(touch${IFS}pwned);z='q'";
    Application::SetUrlOpenMode(UrlOpenMode::Launch);
    bool opened = Application::OpenURL(url);
    // Switched back before the assertion, which would otherwise leave the test with Launch still
    // set.
    Application::SetUrlOpenMode(UrlOpenMode::Record);
    ASSERT_TRUE(opened);
    // OpenURL does not wait for the script, so the test polls, up to 5000 times with a pause of 1
    // ms.
    for (int i = 0; i < 5000 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(PlayerPrefsTest::ReadFile(out), "1\n" + url + "\n");
    // Looks in both the temporary and the working directory, as either could have been the place
    // where a shell ran.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    Application::ClearOpenedUrls();
}

TEST(ApplicationUrls, AFailingOpenerIsReportedOnTheMainThreadAndItsNoiseStaysOutOfTheTerminal) {
    PlayerPrefsTest::TempDir dir;
    // What xdg-open does on a machine without a browser: complains on stderr, exits 3.
    PlayerPrefsTest::WriteFile(dir.path() / "xdg-open",
                               "#!/bin/sh\necho 'opener noise on stdout'\n"
                               "echo 'xdg-open: no method available for opening' >&2\nexit 3\n");
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    std::string path = dir.path().string() + ":/usr/bin:/bin";
    ScopedEnv pathEnv("PATH", path.c_str());
    // The callback is queued for the main thread, so this thread takes that role and must call
    // Drain to receive it.
    MainThread::BindToCurrentThread();

    std::vector<std::string> logged;
    auto listener = Log::AddListener([&](const LogMessage& m) { logged.push_back(m.message); });
    int failures = 0;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Application::SetUrlOpenMode(UrlOpenMode::Launch);
    bool started = Application::OpenURL("https://example.com/privacy", [&] {
        EXPECT_TRUE(MainThread::IsMainThread());
        ++failures;
    });
    Application::SetUrlOpenMode(UrlOpenMode::Record);
    for (int i = 0; i < 5000 && failures == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        MainThread::Drain();
    }
    std::string terminal = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();

    EXPECT_TRUE(started);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(terminal.find("opener noise"), std::string::npos) << terminal;
    // First and last position are equal when the text occurs at most once: it may show up as part
    // of the log message but not a second time from the opener itself.
    EXPECT_EQ(terminal.find("xdg-open: no method"), terminal.rfind("xdg-open: no method")) << terminal;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("exit status 3"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("no method available"), std::string::npos) << logged[0];
    Application::ClearOpenedUrls();
}

TEST(ApplicationUrls, WithoutAnOpenerTheUrlIsNotOpenedAndNothingIsCalledLater) {
    PlayerPrefsTest::TempDir dir;
    // PATH holds one empty directory, so no opener can be found and OpenURL already answers false.
    ScopedEnv pathEnv("PATH", dir.path().c_str());
    MainThread::BindToCurrentThread();
    int failures = 0;
    Application::SetUrlOpenMode(UrlOpenMode::Launch);
    EXPECT_FALSE(Application::OpenURL("https://example.com/privacy", [&] { ++failures; }));
    Application::SetUrlOpenMode(UrlOpenMode::Record);
    // Gives a wrongly queued callback time to arrive; Drain would then run it and raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MainThread::Drain();
    EXPECT_EQ(failures, 0);
    Application::ClearOpenedUrls();
}

TEST(ApplicationQuit, AQuitRequestIsVisibleToTheLoopUntilCleared) {
    EXPECT_FALSE(Application::IsQuitRequested());
    int closed = 0;
    ScopedConnection c = Application::OnQuitting([&] { ++closed; });
    Application::Quit(3);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 3);
    // Quit records the request and the exit code for the loop to read. The handler must have run
    // exactly once after both calls.
    Application::NotifyQuitting();
    EXPECT_EQ(closed, 1);
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST(ScreenSize, DefaultsToTheReferencePortraitAndRefusesEmptySizes) {
    // These defaults hold only while no earlier test has left another size, which is why the last
    // line sets 720 by 1280 again.
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_THROW(Screen::SetSize(0, 100), std::invalid_argument);
    // A refused size leaves the former one whole.
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetSize(720, 1280);
}

}  // namespace
}  // namespace Engine
