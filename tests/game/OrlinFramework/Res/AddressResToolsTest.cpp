/*
 * Checks how short asset paths become full addresses, and what a load by address gives back when
 * it succeeds and when the asset is missing. ResUtility builds the address from the root folder in
 * ProjectSettings plus a suffix for the kind of asset; AddressResTools starts the load and returns
 * a task, which the tests drive to its end with world.Await. A missing asset ends in a completed
 * task with a null result and a log entry, not in a failed task. Settings and asset roots are
 * shared by the process, so changing them reaches beyond the call at hand.
 */
#include "game/OrlinFramework/Res/AddressResTools.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/TextAsset.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/OrlinFramework/Res/ResUtility.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"
#include "tests/game/support/RecordingPage.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using OrlinFramework::Res::AddressResTools;
using OrlinFramework::Res::ResUtility;
using OrlinFramework::Settings::ProjectSettings;

class AddressResToolsTest : public ::testing::Test {
protected:
    void SetUp() override { GameTests::RegisterRecordingPage(); }  // the test templates carry it
    TestSupport::TestWorld world;
};

TEST_F(AddressResToolsTest, AddressesAreBuiltUnderTheRootTheSettingsName) {
    struct Case {
        std::string parent;
        std::string prefab, asset, atlas, scene;
    };
    // Prefab, atlas and scene paths come without an extension and are given .prefab, .spriteatlas
    // or .unity; asset paths bring their own and are used as they are. With the root "Bundles",
    // "UI/Atlas" becomes "Assets/Bundles/UI/Atlas.spriteatlas".
    const Case cases[] = {
        {"AddressablesAssets", "Assets/AddressablesAssets/Common/Prefab/UIPrivacyPopup.prefab",
         "Assets/AddressablesAssets/Task/Textures/head2.png",
         "Assets/AddressablesAssets/UI/Atlas.spriteatlas", "Assets/AddressablesAssets/Scenes/Level.unity"},
        {"Bundles", "Assets/Bundles/Common/Prefab/UIPrivacyPopup.prefab",
         "Assets/Bundles/Task/Textures/head2.png", "Assets/Bundles/UI/Atlas.spriteatlas",
         "Assets/Bundles/Scenes/Level.unity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        // The root is read again for each address, so a change made here counts from the next call
        // on.
        ProjectSettings::Instance().addressablesAssetsParentPath = c.parent;
        EXPECT_EQ(ProjectSettings::Instance().AddressablesKeyPath(), "Assets/" + c.parent);
        EXPECT_EQ(ResUtility::GetAddressPrefabPath("Common/Prefab/UIPrivacyPopup"), c.prefab);
        EXPECT_EQ(ResUtility::GetAddressAssetPath("Task/Textures/head2.png"), c.asset);
        EXPECT_EQ(ResUtility::GetAddressAtlasPath("UI/Atlas"), c.atlas);
        EXPECT_EQ(ResUtility::GetAddressScenePath("Scenes/Level"), c.scene);
    }
    // The download cache lies in the data folder, so the asset root set by the loop has no part in
    // its path.
    EXPECT_EQ(ResUtility::GetNetCacheRootPath(), world.DataDir().string() + "/NetResources");
}

TEST_F(AddressResToolsTest, LoadPrefabAsksForThePrefabAddressOfThePath) {
    auto load = AddressResTools::LoadPrefab("Common/Prefab/UIToastPopup");
    // Two separate checks: the task has to end, and it has to end with a prefab, since a missing
    // asset would also complete.
    ASSERT_TRUE(world.Await(load));
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(Engine::AddressLoader::AddressOf(load.Result().get()),
              "Assets/AddressablesAssets/Common/Prefab/UIToastPopup.prefab");
    EXPECT_EQ(load.Result()->name(), "UIToastPopup");
}

TEST_F(AddressResToolsTest, LoadTexutureAddsTheExtensionAndLoadAssetAddsNone) {
    // Neither asset exists, on purpose: the warning about a missing asset quotes the address that
    // was asked for, which makes the added extension visible.
    auto texture = AddressResTools::LoadTexuture("Tests/Missing/picture", "png");
    auto asset = AddressResTools::LoadAsset<Engine::TextAsset>("Tests/Missing/notes");
    ASSERT_TRUE(world.Await(texture));
    ASSERT_TRUE(world.Await(asset));
    EXPECT_EQ(texture.Result(), nullptr);
    EXPECT_EQ(asset.Result(), nullptr);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning,
                                       "Assets/AddressablesAssets/Tests/Missing/picture.png"));
    EXPECT_TRUE(
        world.LoggedContaining(Engine::LogType::Warning, "Assets/AddressablesAssets/Tests/Missing/notes"));
    // The check above would also match "notes.txt" or a bare trailing dot, as it looks for a part
    // of the text. This one rules out both.
    EXPECT_FALSE(
        world.LoggedContaining(Engine::LogType::Warning, "Assets/AddressablesAssets/Tests/Missing/notes."));
}

// The game reads pictures by address (avatars, icons): the world registers the picture
// loaders as the program does, so a PNG under the asset root arrives decoded.
TEST_F(AddressResToolsTest, APictureLoadsByAddressWithItsPixels) {
    TestSupport::TempDir root("mq-assets");
    const auto folder = root.path() / "Assets/AddressablesAssets/Tests/Pictures";
    std::filesystem::create_directories(folder);
    // Two pixels that differ in colour and in alpha (255 and 128), so that swapped channels, a
    // reversed row or lost transparency would show up in the comparison.
    Engine::Texture2D dot(2, 1);
    dot.SetPixel(0, 0, Engine::Pixel{255, 0, 0, 255});
    dot.SetPixel(1, 0, Engine::Pixel{0, 0, 255, 128});
    Engine::SavePng(dot, (folder / "dot.png").string());
    // The asset root is shared by the process; the present one is kept so that it can be put back
    // after the load.
    const std::filesystem::path repositoryAssets = Engine::AssetPaths::Root();
    Engine::AssetPaths::SetRoot(root.path());
    auto texture = AddressResTools::LoadTexuture("Tests/Pictures/dot", "png");
    // The outcome is stored, not asserted at once: a failing ASSERT leaves the test immediately
    // and would skip the lines that restore the roots.
    const bool done = world.Await(texture);
    Engine::AssetPaths::SetRoot(repositoryAssets);
    Engine::AssetPaths::AddFallbackRoot(MQ_TEST_ONLY_ASSETS_DIR);
    ASSERT_TRUE(done);
    ASSERT_NE(texture.Result(), nullptr);
    EXPECT_EQ(texture.Result()->width(), 2);
    EXPECT_EQ(texture.Result()->GetPixels32(), dot.GetPixels32());
}

TEST_F(AddressResToolsTest, AMissingAssetCompletesEmptyAndCallsTheCallbackWithNothing) {
    int calls = 0;
    // Starts out non-null, so the null check at the end proves that the callback was handed null
    // and did not merely leave the variable alone.
    std::shared_ptr<Engine::Template> received = std::make_shared<Engine::Template>("x", nullptr);
    auto load = AddressResTools::LoadAsset<Engine::Template>("Tests/Pages/NoSuchPage.prefab",
                                                             [&](std::shared_ptr<Engine::Template> t) {
                                                                 ++calls;
                                                                 received = std::move(t);
                                                             });
    ASSERT_TRUE(world.Await(load));
    // The callback can come later than the end of the task, so one more frame runs before its
    // calls are counted.
    world.RunFrames(1);
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, nullptr);
}

// Code that awaits the load goes on first and the callback follows, both with the same object.
// Each side writes its name into order, which makes the sequence itself the result: "task", then
// "callback".
TEST_F(AddressResToolsTest, TheAwaitingCodeReceivesTheAssetBeforeTheCallbackDoes) {
    std::vector<std::string> order;
    std::shared_ptr<Engine::Template> fromCallback;
    std::shared_ptr<Engine::Template> fromTask;
    std::function<void(std::shared_ptr<Engine::Template>)> callback =
        [&](std::shared_ptr<Engine::Template> t) {
            order.push_back("callback");
            fromCallback = std::move(t);
        };
    // A named coroutine lambda: its captures must outlive the flow.
    auto body = [&]() -> Engine::Task<> {
        auto load = AddressResTools::LoadAsset<Engine::Template>("Tests/Pages/PlainPage.prefab", callback);
        fromTask = co_await load;
        order.push_back("task");
    };
    auto flow = body();
    ASSERT_TRUE(world.Await(flow));
    // The flow can be finished while the callback is still due; this frame lets it run before
    // order is compared.
    world.RunFrames(1);
    ASSERT_NE(fromTask, nullptr);
    // Compares the pointers, not the contents: both ways of receiving the asset share one loaded
    // template.
    EXPECT_EQ(fromTask, fromCallback);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "callback"}));
}

// One instance holds one reference to its template: the count is 1 after Instantiate and back to 0
// after the release. Releasing also destroys the object, so the handle kept in the finished task
// turns false.
TEST_F(AddressResToolsTest, InstantiateAndReleaseInstanceCountTheTemplatesReferences) {
    const std::string address = "Assets/AddressablesAssets/Tests/Pages/PlainPage.prefab";
    auto made = AddressResTools::Instantiate("Tests/Pages/PlainPage", nullptr);
    ASSERT_TRUE(world.Await(made));
    ASSERT_TRUE(made.Result());
    EXPECT_EQ(made.Result()->name(), "PlainPage");
    EXPECT_EQ(Engine::AddressLoader::ReferenceCount(address), 1);
    AddressResTools::ReleaseInstance(made.Result().Get());
    // Both the count and the handle are checked after a frame, once the release has had time to
    // take effect.
    world.RunFrames(1);
    EXPECT_EQ(Engine::AddressLoader::ReferenceCount(address), 0);
    EXPECT_FALSE(made.Result());
}

TEST_F(AddressResToolsTest, LoadSceneReplacesTheScenesAndEndsWhenTheSceneIsActive) {
    auto load = AddressResTools::LoadScene("Tests/Scenes/PageScene");
    ASSERT_TRUE(world.Await(load));
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    // The path of the active scene ends in .scene, while GetAddressScenePath builds addresses that
    // end in .unity.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().path(),
              "Assets/AddressablesAssets/Tests/Scenes/PageScene.scene");

    auto missing = AddressResTools::LoadScene("Tests/Scenes/NoSuchScene");
    ASSERT_TRUE(world.Await(missing));
    // The task succeeds even though no scene was loaded, so a caller cannot tell from it that the
    // load failed; the error is found in the log.
    EXPECT_TRUE(missing.IsCompletedSuccessfully()) << "a failed load does not raise";
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "NoSuchScene"));
}

}  // namespace
