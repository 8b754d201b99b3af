#include "game/Movie/UI/Common/UIToastPopup.hpp"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/game/support/RecordingPage.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::Common::UIToastPopup;

class UIToastPopupTest : public ::testing::Test {
protected:
    static UIToastPopup* Showing() { return TestSupport::TestWorld::FindPage<UIToastPopup>(); }
    static std::string Message() {
        UIToastPopup* toast = Showing();
        if (toast == nullptr) {
            return "<no toast>";
        }
        const Engine::Text* label = toast->MessageLbl.Get();
        return label != nullptr ? label->text() : "<no label>";
    }

    TestSupport::TestWorld world;
};

TEST_F(UIToastPopupTest, ShowsTheMessageLowOnThePopupCanvasForTwoSeconds) {
    UIToastPopup::Show("视频加载错误!");
    ASSERT_TRUE(world.RunUntil([] { return Showing() != nullptr; }, 1.0, "the toast"));
    UIToastPopup* toast = Showing();
    EXPECT_EQ(Message(), "视频加载错误!");
    EXPECT_EQ(toast->sceneObject()->parent()->name(), "Canvas_Popup");
    EXPECT_TRUE(OrlinFramework::UI::UIManager::Instance()->PopupStack().empty()) << "a toast pauses no popup";
    const Engine::Vector2 centre =
        Engine::Input::ScreenCenterOf(toast->sceneObject()->Find("Content")->rectTransform());
    EXPECT_LT(centre.y, 1280 * 0.3f) << "low on the screen";
    EXPECT_NEAR(centre.x, 360, 1);

    world.RunFor(1.8);
    EXPECT_NE(Showing(), nullptr);
    world.RunFor(0.3);
    EXPECT_EQ(Showing(), nullptr);
}

TEST_F(UIToastPopupTest, ANewToastReplacesTheOneShowingAndKeepsItsOwnTwoSeconds) {
    UIToastPopup::Show("first");
    world.RunFor(1.0);
    UIToastPopup::Show("second");
    world.RunFrames(3);
    EXPECT_EQ(Message(), "second");
    EXPECT_EQ(Engine::FindObjectsOfType<UIToastPopup>().size(), 1u);
    world.RunFor(1.5);
    EXPECT_EQ(Message(), "second") << "the first toast's timer does not close the second";
    world.RunFor(0.6);
    EXPECT_EQ(Showing(), nullptr);
}

TEST_F(UIToastPopupTest, AnEmptyOrNonTextMessageShowsAnEmptyToast) {
    for (Engine::Args args : {Engine::Args{std::string()}, Engine::Args{42}, Engine::Args{}}) {
        auto open = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<UIToastPopup>(UIToastPopup::kPath,
                                                                                         nullptr, args);
        ASSERT_TRUE(world.Await(open));
        EXPECT_EQ(Message(), "");
    }
}

TEST_F(UIToastPopupTest, TheToastLetsTouchesThroughToThePopupBelow) {
    GameTests::RegisterRecordingPage();
    auto popup = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<GameTests::RecordingPage>(
        "Tests/Pages/PopupA", nullptr, {});
    ASSERT_TRUE(world.Await(popup));
    UIToastPopup::Show("已复制");
    ASSERT_TRUE(world.RunUntil([] { return Showing() != nullptr; }, 1.0, "the toast"));
    world.RunFor(0.3);
    const auto hits = Engine::EventSystem::current().RaycastAll(
        Engine::Input::ScreenCenterOf(Showing()->sceneObject()->Find("Content")->rectTransform()));
    for (const auto& hit : hits) {
        EXPECT_FALSE(hit.gameObject->IsChildOf(Showing()->sceneObject())) << hit.gameObject->name();
    }
}

}  // namespace
