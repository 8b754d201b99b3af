#include "game/Movie/UI/Common/UISettingPopup.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/platform/Application.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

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
    world.RunFor(0.6);
    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UISettingPopup/Content/Rows/AgreementBtn"));
    world.RunFrames(2);
    EXPECT_EQ(Engine::Application::OpenedUrls(),
              (std::vector<std::string>{world.ServerBaseUrl() + "/static/privacy-policy.html",
                                        world.ServerBaseUrl() + "/static/user-agreement.html"}));
    EXPECT_NE(TestWorld::FindPage<UISettingPopup>(), nullptr);

    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UISettingPopup/Content/CloseBtn"));
    EXPECT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UISettingPopup>() == nullptr; }, 1.0,
                               "the popup to close"));
}

}  // namespace
