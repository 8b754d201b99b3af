/*
 * Checks that the settings popup opens the legal pages named in the server settings, closes on its
 * button, and tells the player when a page cannot be shown. Both tests load their settings from
 * the file the world provides and open the popup through UIManager. The first only reads the list
 * of opened URLs, while the second really launches an opener and controls which one is found by
 * rewriting PATH. PATH and the URL open mode belong to the whole process, so the second test puts
 * them back itself.
 */
#include "game/Movie/UI/Common/UISettingPopup.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/LegalPages.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::Common::LegalPages;
using Movie::UI::Common::UISettingPopup;
using TestSupport::TestWorld;

TEST(UISettingPopupTest, TheRowsOpenTheLegalPagesOfTheSettingsAndCloseCloses) {
    TestSupport::TestWorldOptions options;
    options.server = true;  // the settings file the app would read, with the server's legal pages
    TestWorld world(options);
    Movie::Server::ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
    OrlinFramework::UI::UIManager::Instance()->OpenUIAsyncForget(UISettingPopup::kPath, {});
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UISettingPopup>() != nullptr; }, 1.0,
                               "the settings popup"));
    world.RunFor(0.3);

    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UISettingPopup/Content/Rows/PrivacyBtn"));
    // Gives the first tap time to settle before the next row is tapped.
    world.RunFor(0.6);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UISettingPopup/Content/Rows/AgreementBtn"));
    world.RunFrames(2);
    // The privacy row was tapped first, so its page comes first in the list.
    EXPECT_EQ(Engine::Application::OpenedUrls(),
              (std::vector<std::string>{world.ServerBaseUrl() + "/static/privacy-policy.html",
                                        world.ServerBaseUrl() + "/static/user-agreement.html"}));
    EXPECT_NE(TestWorld::FindPage<UISettingPopup>(), nullptr);

    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UISettingPopup/Content/CloseBtn"));
    EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UISettingPopup>() == nullptr; }, 1.0,
                               "the popup to close"));
}

// A machine without a browser: the opener is missing, or it starts and gives up.
TEST(UISettingPopupTest, ALegalPageThatCannotBeShownTellsThePlayer) {
    struct Case {
        const char* what;
        const char* opener;  // script put on PATH as xdg-open; nullptr: no opener at all
    };
    for (const Case& c : {Case{"no opener", nullptr}, Case{"an opener without a browser",
                                                           "#!/bin/sh\necho 'no browser' >&2\nexit 3\n"}}) {
        SCOPED_TRACE(c.what);
        TestSupport::TestWorldOptions options;
        options.server = true;
        TestWorld world(options);
        Movie::Server::ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
        std::filesystem::path bin = std::filesystem::path(world.DataDir()) / "bin";
        std::filesystem::create_directories(bin);
        if (c.opener) {
            std::ofstream(bin / "xdg-open") << c.opener;
            // The script needs the execute permission, or it could not be started and this case
            // would turn into the one without an opener.
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        // Copied into a string, since the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        // Without a script, PATH holds only the empty bin directory, so no xdg-open can be found
        // even if the machine has one. With a script, bin comes first and hides an installed
        // xdg-open.
        setenv("PATH", (bin.string() + (c.opener ? ":/usr/bin:/bin" : "")).c_str(), 1);
        OrlinFramework::UI::UIManager::Instance()->OpenUIAsyncForget(UISettingPopup::kPath, {});
        ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UISettingPopup>() != nullptr; }, 1.0,
                                   "the settings popup"));
        world.RunFor(0.3);

        // Switched on only around this one tap, so that nothing else in the test starts a real
        // program.
        Engine::Application::SetUrlOpenMode(Engine::UrlOpenMode::Launch);
        ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UISettingPopup/Content/Rows/PrivacyBtn"));
        const Movie::UI::Common::UIToastPopup* toast = nullptr;
        // The opener fails in real time; run frames while it does.
        for (int i = 0; i < 2000 && !toast; ++i) {
            world.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            toast = TestWorld::FindPage<Movie::UI::Common::UIToastPopup>();
        }
        // The mode and PATH are restored before the assertion below, because a fatal failure
        // returns from the test at once and would leave both changed for later tests.
        Engine::Application::SetUrlOpenMode(Engine::UrlOpenMode::Record);
        setenv("PATH", oldPath.c_str(), 1);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(TestSupport::Require(toast->MessageLbl.Get()).text(), LegalPages::kCannotOpenToast);
        // The failed launch must leave the popup open under the toast.
        EXPECT_NE(TestWorld::FindPage<UISettingPopup>(), nullptr);
        Engine::Application::ClearOpenedUrls();
    }
}

}  // namespace
