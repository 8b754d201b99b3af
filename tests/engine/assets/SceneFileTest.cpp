/*
 * Checks that scene files load by name through the frame-driven scene operations. A test writes a
 * scene, starts the load, steps two frames and then looks at the active scene or at the error held
 * by the operation. Also covered are the mapping from scene names to file addresses and a sample
 * scene taken from the real asset folders.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFiles.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "tests/engine/assets/AssetTestSupport.hpp"

namespace AssetTests {
namespace {

using Engine::LoadSceneMode;
using Engine::SceneManager;
using Engine::SceneObject;

class SceneFileTest : public AssetTest {};

TEST_F(SceneFileTest, ASceneFileLoadsByNameWithReferencesAcrossItsRoots) {
    // The widget sits under Canvas but refers to another root, so in a scene file reference paths
    // start at the scene's roots, not at the object that holds them.
    Write("Assets/Scenes/Level.scene", R"({"format": "scene", "version": 1, "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera"}]},
        {"name": "Canvas", "rect": {"sizeDelta": [720, 1280]}, "children": [
            {"name": "Page", "components": [{"type": "Tests.Widget", "target": "Main Camera", "count": 2}]}]}
    ]})");
    auto op = Engine::AddressLoader::LoadSceneAsync("Level");
    Step(2);
    ASSERT_TRUE(op->succeeded()) << op->error();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "Assets/Scenes/Level.scene");
    SceneObject* page = SceneObject::FindByName("Canvas/Page");
    ASSERT_NE(page, nullptr);
    auto* widget = page->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->target.Get(), SceneObject::FindByName("Main Camera"));
    // Objects loaded into a scene are live, unlike the detached tree of a template.
    EXPECT_TRUE(page->activeInHierarchy());
}

TEST_F(SceneFileTest, AScenesAddressMapsToItsSceneFile) {
    // A bare name goes to Assets/Scenes. A name with folders goes under Assets/AddressablesAssets
    // with its extension replaced, so .level becomes .scene, and a full address stays as it is.
    EXPECT_EQ(Engine::SceneFiles::AddressOf("GameScene"), "Assets/Scenes/GameScene.scene");
    EXPECT_EQ(Engine::SceneFiles::AddressOf("Game/Scenes/Bonus.level"),
              "Assets/AddressablesAssets/Game/Scenes/Bonus.scene");
    EXPECT_EQ(Engine::SceneFiles::AddressOf("Assets/Scenes/A.scene"), "Assets/Scenes/A.scene");
}

TEST_F(SceneFileTest, AMissingOrBrokenSceneFailsTheLoadNamingTheFile) {
    Write("Assets/Scenes/Broken.scene", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // Starting a load for an absent scene does not throw: the operation finishes and carries the
    // error, which names the full address and not just "Absent".
    auto missing = SceneManager::LoadSceneAsync("Absent");
    auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    Step(2);
    EXPECT_TRUE(missing->isDone());
    EXPECT_NE(missing->error().find("Assets/Scenes/Absent.scene"), std::string::npos) << missing->error();
    EXPECT_NE(
        broken->error().find("Assets/Scenes/Broken.scene: X: component #1: unknown component type 'Nope'"),
        std::string::npos)
        << broken->error();
}

TEST_F(SceneFileTest, TheRepositorysSampleSceneLoads) {
    // Replaces the temporary root for this test only, since TearDown restores the previous one.
    // The cleanup deletes the folder kept in the fixture's own root member, so the real asset
    // folders are not touched.
    Engine::AssetPaths::SetRoot(MQ_ASSETS_DIR);
    Engine::AssetPaths::AddFallbackRoot(MQ_TEST_ONLY_ASSETS_DIR);
    auto op = SceneManager::LoadSceneAsync("SceneGraphSample");
    Step(2);
    ASSERT_TRUE(op->succeeded()) << op->error();
    EXPECT_NE(SceneObject::FindByName("Canvas/Panel/Title"), nullptr);
    // SetUp emptied the scenes, so a main camera can only come from the loaded file.
    EXPECT_NE(Engine::Camera::main(), nullptr);
}

}  // namespace
}  // namespace AssetTests
