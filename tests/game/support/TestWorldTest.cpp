/*
 * Checks the TestWorld that other tests build on: its optional local server, the separation of one
 * world from the next, and a wait that runs out. A world lasts as long as its object, so the
 * separation test keeps the first in a block and creates the second after that block has torn it
 * down.
 */
#include "tests/support/TestWorld.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/platform/Application.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace {

using TestSupport::TestWorld;

TEST(TestWorldTest, AskedForAServerItWritesOwnerOnlySettingsWithFreshSecretsAndServesOnLoopback) {
    TestSupport::TestWorldOptions options;
    options.server = true;
    TestWorld world(options);
    ASSERT_TRUE(std::filesystem::exists(world.SettingsFile()));
    const auto perms = std::filesystem::status(world.SettingsFile()).permissions();
    // The mask leaves out the owner's bits, so a single read, write or execute bit for group or
    // others fails the test.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    const auto settings = nlohmann::json::parse(PlayerPrefsTest::ReadFile(world.SettingsFile()));
    EXPECT_EQ(settings["server_base_url"], world.ServerBaseUrl());
    EXPECT_EQ(world.ServerBaseUrl().rfind("http://127.0.0.1:", 0), 0u);
    for (const char* key : {"envelope_signing_salt", "payload_key", "form_signing_salt"}) {
        EXPECT_EQ(settings[key].get<std::string>().size(), 32u) << key;
    }
    EXPECT_NE(settings["payload_key"], settings["envelope_signing_salt"]);

    Engine::WebRequest page = Engine::WebRequest::Get(settings["privacy_policy_url"].get<std::string>());
    page.Send();
    // The status code means nothing until the request is done, so a timeout ends the test here.
    ASSERT_TRUE(world.RunUntil([&] { return page.isDone(); }, 5.0, "the legal page"));
    EXPECT_EQ(page.responseCode(), 200);
}

TEST(TestWorldTest, EachWorldStartsFromAFreshStoreAndEmptyScenes) {
    std::filesystem::path firstDir;
    {
        TestWorld world;
        firstDir = world.DataDir();
        EXPECT_EQ(Engine::Application::persistentDataPath(), firstDir.string());
        // A preference, a UI manager and a loaded scene are left behind on purpose; the second
        // world must show no trace of them.
        Engine::PlayerPrefs::SetInt("left-behind", 1);
        OrlinFramework::UI::UIManager::Instance();
        world.LoadScene("GameScene");
    }
    EXPECT_FALSE(std::filesystem::exists(firstDir));
    TestWorld world;
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("left-behind"));
    // Existing has to be asked before Instance, which makes a manager when there is none and would
    // hide a leftover one.
    EXPECT_EQ(OrlinFramework::UI::UIManager::Existing(), nullptr);
    EXPECT_EQ(Engine::SceneObject::FindByName("UIRoot"), nullptr);
    EXPECT_NE(OrlinFramework::UI::UIManager::Instance(), nullptr) << "a new manager can be made";
}

TEST(TestWorldTest, RunUntilFailsWhenTheConditionNeverHolds) {
    TestWorld world;
    bool result = true;
    // RunUntil both reports a non-fatal failure and returns false. The macro absorbs that failure
    // and demands exactly one containing this text; result starts as true so that the false must
    // come from the call.
    EXPECT_NONFATAL_FAILURE(result = world.RunUntil([] { return false; }, 0.5, "nothing"),
                            "nothing did not hold within 0.5 s");
    EXPECT_FALSE(result);
}

}  // namespace
