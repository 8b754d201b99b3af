/*
 * Checks UIBlock, an overlay that counts the requests wanting it and closes when as many responses
 * have come back. SetUp connects the fixture's two events to it, so most tests drive it by
 * emitting, while one calls the static open and close functions directly. The flag says whether an
 * exchange wants the overlay, and its request and response have to carry the same value for the
 * count to come out even.
 */
#include "game/Movie/UIBlock.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UIBlock;

class UIBlockTest : public ::testing::Test {
protected:
    void SetUp() override { UIBlock::ConnectTo(onRequest, onResponse); }

    TestSupport::TestWorld world;
    Engine::Event<bool> onRequest;
    Engine::Event<bool> onResponse;
};

TEST_F(UIBlockTest, TwoConcurrentBlockingRequestsShareOneOverlayThatClosesAfterBothResponses) {
    onRequest.Emit(true);
    ASSERT_TRUE(UIBlock::IsShowing()) << "the overlay opens synchronously";
    UIBlock* overlay = UIBlock::Instance();
    EXPECT_EQ(overlay->sceneObject()->parent()->name(), "Canvas_Top");
    onRequest.Emit(true);
    EXPECT_EQ(UIBlock::Instance(), overlay);
    EXPECT_EQ(overlay->showCount(), 2);
    EXPECT_EQ(OrlinFramework::UI::UIManager::Instance()->OpenPages("UIBlock").size(), 1u);

    // The count goes from 2 to 1 with this response and to 0 with the next; only the latter closes
    // the overlay.
    onResponse.Emit(true);
    EXPECT_TRUE(UIBlock::IsShowing());
    onResponse.Emit(true);
    EXPECT_FALSE(UIBlock::IsShowing());
    EXPECT_TRUE(overlay->IsClosed());
}

TEST_F(UIBlockTest, RequestsThatDoNotAskForTheOverlayLeaveItAlone) {
    onRequest.Emit(false);
    EXPECT_FALSE(UIBlock::IsShowing());
    onRequest.Emit(true);
    // The true request is still open, so a false response must not take the count from 1 to 0.
    onResponse.Emit(false);
    EXPECT_TRUE(UIBlock::IsShowing());
    onResponse.Emit(true);
    EXPECT_FALSE(UIBlock::IsShowing());
}

TEST_F(UIBlockTest, ClosingWithoutAnOverlayDoesNothingAndForceCloseIgnoresTheCount) {
    UIBlock::CloseBlock();
    UIBlock::ForceClose();
    EXPECT_FALSE(UIBlock::IsShowing());
    UIBlock::OpenBlock();
    UIBlock::OpenBlock();
    // The count stands at 2, yet a single call is enough.
    UIBlock::ForceClose();
    EXPECT_FALSE(UIBlock::IsShowing());
    UIBlock::OpenBlock();
    // A count carried over from the closed overlay would read 3 here.
    EXPECT_EQ(TestSupport::Require(UIBlock::Instance()).showCount(), 1) << "a new overlay counts from zero";
}

TEST_F(UIBlockTest, ConnectingAgainReplacesTheEarlierConnection) {
    // SetUp has connected once already; if connections added up, one request would count twice.
    UIBlock::ConnectTo(onRequest, onResponse);
    EXPECT_EQ(onRequest.Count(), 1u);
    EXPECT_EQ(onResponse.Count(), 1u);
    onRequest.Emit(true);
    EXPECT_EQ(TestSupport::Require(UIBlock::Instance()).showCount(), 1);
}

TEST_F(UIBlockTest, TheOverlayTakesTheTouchesMeantForTheScreenBelow) {
    OrlinFramework::UI::UIManager::Instance();
    world.LoadScene("GameScene");
    world.RunFrames(2);
    const Engine::Vector2 centre = Engine::Input::ScreenCenterOf(
        TestSupport::Require(TestSupport::TestWorld::Find("Canvas/MainScreen"), "the main screen")
            .rectTransform());
    // Runs a frame so that an overlay just opened or closed is taken into account, then names the
    // first raycast hit, the object a touch there would reach.
    auto topmost = [&] {
        world.RunFrames(1);
        const auto hits = Engine::EventSystem::current().RaycastAll(centre);
        return hits.empty() ? std::string("<nothing>") : hits.front().gameObject->name();
    };
    EXPECT_EQ(topmost(), "MainScreen");
    onRequest.Emit(true);
    EXPECT_EQ(topmost(), "UIBlock");
    onResponse.Emit(true);
    EXPECT_EQ(topmost(), "MainScreen");
}

}  // namespace
