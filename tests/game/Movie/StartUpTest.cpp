#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/GameStarter.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Relogin.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/Log/LogWriteManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using OrlinFramework::Log::LogWriteManager;
using OrlinFramework::UI::UIManager;

std::string ReadAll(const std::filesystem::path& path) {
    return PlayerPrefsTest::ReadFile(path);
}

class StartUpTest : public ::testing::Test {
protected:
    bool ActiveSceneIs(const std::string& name) {
        return world.RunUntil([&] { return Engine::SceneManager::GetActiveScene().name() == name; }, 2.0,
                              "the scene " + name);
    }
    TestSupport::TestWorld world;
};

TEST_F(StartUpTest, TheBootSceneHandsOverToTheStartSceneWhichBringsUpThePageManagerAndTheLogFiles) {
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Boot));
    ASSERT_TRUE(ActiveSceneIs(Movie::SceneNames::Start));
    EXPECT_NE(Engine::FindObjectOfType<Movie::GameStarter>(), nullptr);
    ASSERT_NE(UIManager::Existing(), nullptr) << "the entry component brought up the page manager";
    EXPECT_NE(Movie::Redeem::RedeemController::Existing(), nullptr) << "and started the reward module";
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    ASSERT_NE(LogWriteManager::Existing(), nullptr);
    EXPECT_EQ(TestSupport::Require(LogWriteManager::Existing()).sceneObject()->name(), "LogWriteManager");
    Engine::Log::Info("started");
    world.RunFrames(1);
    EXPECT_NE(ReadAll(world.DataDir() / "outLog.txt").find("started\n"), std::string::npos);
}

TEST_F(StartUpTest, ReloginReloadsTheStartSceneAndKeepsEverySurvivor) {
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Start));
    UIManager* manager = UIManager::Existing();
    LogWriteManager* logs = LogWriteManager::Existing();
    ASSERT_TRUE(manager && logs);
    world.RunFrames(1);
    SDKBridge::Bridge* bridge = SDKBridge::Bridge::Existing();
    ASSERT_NE(bridge, nullptr) << "the entry component's first frame brought up the SDK bridge";
    Engine::SceneObject* root = manager->UIRoot();
    Engine::Log::Info("before re-login");
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    world.RunFrames(2);
    ASSERT_NE(Movie::UI::CommonUIController::Existing(), nullptr) << "the game scene's main screen is up";

    auto relogin = Movie::ReloadStartScene();
    ASSERT_TRUE(world.RunUntil([&] { return relogin->isDone(); }, 2.0, "the re-login"));
    world.RunFrames(2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), Movie::SceneNames::Start);
    EXPECT_EQ(UIManager::Existing(), manager);
    EXPECT_EQ(manager->UIRoot(), root);
    EXPECT_EQ(LogWriteManager::Existing(), logs);
    EXPECT_EQ(Engine::FindObjectsOfType<LogWriteManager>().size(), 1u)
        << "the scene's second one was removed";
    EXPECT_EQ(Engine::FindObjectsOfType<Movie::Redeem::RedeemController>().size(), 1u)
        << "the reward module is started once";
    EXPECT_EQ(Engine::FindObjectsOfType<Movie::GameStarter>().size(), 1u);
    EXPECT_EQ(SDKBridge::Bridge::Existing(), bridge);
    EXPECT_EQ(Engine::FindObjectsOfType<Ostra::OstraSDK>().size(), 1u) << "one SDK channel, on the bridge";
    EXPECT_EQ(Movie::UI::CommonUIController::Existing(), nullptr) << "the main screen went with its scene";
    EXPECT_TRUE(Engine::FindObjectsOfType<Movie::UI::CommonUIController>().empty());
    Engine::Log::Info("after re-login");
    world.RunFrames(1);
    const std::string log = ReadAll(world.DataDir() / "outLog.txt");
    EXPECT_NE(log.find("before re-login\n"), std::string::npos) << "the files were not emptied again";
    EXPECT_NE(log.find("after re-login\n"), std::string::npos);
}

TEST_F(StartUpTest, TheGameSceneShowsTheMainScreenOnTheQuizTab) {
    UIManager::Instance();
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    world.RunFrames(2);
    Engine::SceneObject& question = TestSupport::Require(
        TestSupport::TestWorld::Find("Canvas/MainScreen/Views/MovieView/Content/MoviePanel/Question/text"),
        "the question");
    EXPECT_TRUE(question.activeInHierarchy());
    EXPECT_NE(question.GetComponent<Engine::Text>(), nullptr);
}

}  // namespace
