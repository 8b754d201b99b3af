/*
 * Checks where RedeemController places a new red packet in the game scene, and what it does when
 * the intended parent is destroyed during creation. Creation is asynchronous, so each test starts
 * the task, runs the world until it ends and then looks at the resulting Ref.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/SceneNames.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Redeem::RedeemController;
using TestSupport::TestWorld;

class RedeemControllerTest : public ::testing::Test {
protected:
    // Call it after the scene is loaded; it fails with a named message if there is no controller.
    RedeemController& Controller() {
        return TestSupport::Require(RedeemController::Instance(), "the controller");
    }

    TestWorld world;
};

TEST_F(RedeemControllerTest, ARedPacketStartsJustBelowTheTaggedCanvasAsTheLastChildOfItsParent) {
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    Engine::SceneObject& canvas =
        TestSupport::Require(Engine::SceneObject::FindWithTag("Canvas"), "the canvas");
    Engine::SceneObject& content = TestSupport::Require(
        TestWorld::Find("Canvas/MainScreen/Views/MovieView/Content"), "the quiz content");
    // Gives the parent another child, so being last is a real condition on the sibling index.
    Engine::SceneObject::Create("earlier child", content.transform(), Engine::TransformKind::Rect);

    Engine::Task<Engine::Ref<Engine::SceneObject>> create =
        Controller().CreateRedPocketItem(content.transform());
    ASSERT_TRUE(world.Await(create));
    Engine::SceneObject& bubble = TestSupport::Require(create.Result().Get(), "the bubble");
    EXPECT_EQ(bubble.parent(), &content);
    EXPECT_EQ(bubble.GetSiblingIndex(), static_cast<int>(content.childCount()) - 1);
    const float height = canvas.rectTransform()->rect().height;
    EXPECT_GT(height, 0.0f);
    // Half the height below the centre is the lower edge, and 75 more puts the packet beneath it:
    // a canvas 1920 high gives y = -960 - 75 = -1035.
    EXPECT_EQ(bubble.transform()->localPosition(), Engine::Vector3(0.0f, -height / 2.0f - 75.0f, 0.0f));
    EXPECT_EQ(bubble.transform()->localScale(), Engine::Vector3::One());
}

TEST_F(RedeemControllerTest, ARedPacketWhoseParentIsGoingAwayWhenItsTemplateArrivesIsNotMade) {
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    Engine::SceneObject* content = TestWorld::Find("Canvas/MainScreen/Views/MovieView/Content");
    ASSERT_NE(content, nullptr);
    Engine::Task<Engine::Ref<Engine::SceneObject>> create =
        Controller().CreateRedPocketItem(content->transform());
    // Destroyed while the task is still under way. The task then has to finish normally with an
    // empty Ref and a warning, not fail.
    Engine::Destroy(content);
    ASSERT_TRUE(world.Await(create));
    EXPECT_FALSE(create.Result());
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "parent went away"));
}

}  // namespace
