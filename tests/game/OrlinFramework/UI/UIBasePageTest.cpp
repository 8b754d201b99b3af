/*
 * Tests the page base class through real opens in a simulated world: delays, waiting for closure,
 * opening and closing clips, and the static openers. Most tests open a page by name, start a task
 * on it, then advance the world by seconds or frames and check the task's state. Closing or
 * destroying the page is what ends its pending waits, so the tests check both the outcome and the
 * frame in which it arrives.
 */
#include "game/OrlinFramework/UI/UIBasePage.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/game/support/RecordingPage.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Engine::Ref;
using GameTests::RecordingPage;
using OrlinFramework::UI::UIManager;

class UIBasePageTest : public ::testing::Test {
protected:
    // gtest constructs the fixture first, so the world member already exists when the page type is
    // registered, and registration comes before any open.
    void SetUp() override { GameTests::RegisterRecordingPage(); }

    // Advances the world until the open finishes. On failure it records the error and returns
    // null, so callers must assert on the pointer before using it.
    RecordingPage* Open(const std::string& page) {
        auto task = UIManager::Instance()->OpenUIAsync<RecordingPage>("Tests/Pages/" + page, nullptr, {});
        if (!world.Await(task) || !task.IsCompletedSuccessfully()) {
            ADD_FAILURE() << "opening " << page << " failed";
            return nullptr;
        }
        return task.Result().Get();
    }
    // The message of the task's error, or "" when it ended without one.
    static std::string ErrorOf(const Engine::Task<>& task) {
        // Result() rethrows the task's error, which is how the message is obtained; call this on a
        // finished task.
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    TestSupport::TestWorld world;
};

TEST_F(UIBasePageTest, DelayWaitsGameTimeWhileThePageStaysOpen) {
    RecordingPage* page = Open("PlainPage");
    ASSERT_NE(page, nullptr);
    auto delay = page->Delay(1.0f);
    world.RunFor(0.9);
    EXPECT_FALSE(delay.IsCompleted());
    // 0.9 + 0.2 = 1.1 s in total, so the delay must end between the two checks.
    world.RunFor(0.2);
    ASSERT_TRUE(delay.IsCompleted());
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

TEST_F(UIBasePageTest, DelayEndsEarlyWithPageCloseExceptionWhenThePageCloses) {
    struct Case {
        const char* page;
        bool destroyOutright;
    };
    // The 5 s delay is far longer than the time that passes, so only the page's end can complete
    // it. An ordinary close and outright destruction must both give the same error.
    for (const Case c : {Case{"PlainPage", false}, Case{"CachedPage", false}, Case{"MultiPage", true}}) {
        SCOPED_TRACE(c.page);
        RecordingPage* page = Open(c.page);
        ASSERT_NE(page, nullptr);
        auto delay = page->Delay(5.0f);
        world.RunFor(0.5);
        if (c.destroyOutright) {
            Engine::Destroy(page->sceneObject());
        } else {
            page->Close();
        }
        world.RunFrames(2);
        ASSERT_TRUE(delay.IsCompleted());
        EXPECT_EQ(ErrorOf(delay), "Page Close Exception");
    }
}

TEST_F(UIBasePageTest, DelayCountsScaledGameTime) {
    RecordingPage* page = Open("PlainPage");
    ASSERT_NE(page, nullptr);
    Engine::Time::SetTimeScale(0.5f);
    auto delay = page->Delay(1.0f);
    // At half speed 1.5 s is only 0.75 s of game time; with the further 0.6 s it is 2.1 x 0.5 =
    // 1.05 s, just past the delay.
    world.RunFor(1.5);
    EXPECT_FALSE(delay.IsCompleted());
    world.RunFor(0.6);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

TEST_F(UIBasePageTest, WaitForCloseEndsInTheFrameAfterTheClose) {
    RecordingPage* page = Open("CachedPage");
    ASSERT_NE(page, nullptr);
    auto wait = page->WaitForClose();
    // A few idle frames first show that the wait does not finish by itself while the page is open.
    world.RunFrames(3);
    EXPECT_FALSE(wait.IsCompleted());
    page->Close();
    world.RunFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(UIBasePageTest, ACreateClipPlaysOnTheAnimationTheFlagAddsAndTheCloseClipRunsBeforeClosing) {
    RecordingPage* page = Open("AnimatedPage");
    ASSERT_NE(page, nullptr);
    Engine::Animation* animation = page->PageAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->sceneObject(), page->sceneObject());
    EXPECT_TRUE(animation->IsPlaying("pageIn"));
    Engine::SceneObject* panel = page->sceneObject()->Find("Panel");
    world.RunFor(0.5);
    EXPECT_FALSE(animation->IsPlaying("pageIn"));
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);

    // The page is destroyed during the close, after which the raw pointer must not be used. The
    // Ref turns false at that point and can still be tested.
    Ref<RecordingPage> ref(page);
    auto close = page->CloseAsync();
    world.RunFor(0.1);
    // The pointer may still be used here, because the page lives on until its close clip has
    // ended.
    EXPECT_FALSE(page->IsClosed()) << "the close clip plays first";
    EXPECT_TRUE(animation->IsPlaying("pageOut"));
    ASSERT_TRUE(world.Await(close, 1.0));
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_FALSE(ref) << "closed and destroyed once the clip ended";
}

TEST_F(UIBasePageTest, AClipThatFailsIsLoggedAsAWarningAndThePageCarriesOn) {
    RecordingPage* page = Open("BrokenClipPage");
    ASSERT_NE(page, nullptr);
    world.RunFrames(2);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning,
                                       "Page RecordingPage Create Animation Play Failed, Exception = "))
        << testing::PrintToString(world.Logged(Engine::LogType::Warning));
    EXPECT_FALSE(page->IsClosed());
    // Pages are found by the last part of their path, without the "Tests/Pages/" prefix they were
    // opened with.
    EXPECT_EQ(UIManager::Instance()->FindUI("BrokenClipPage"), page);
}

TEST_F(UIBasePageTest, APageWithoutAnimationSettingsHasNoAnimation) {
    RecordingPage* page = Open("PlainPage");
    ASSERT_NE(page, nullptr);
    // Both checks are needed: the page must report no animation, and no component may have been
    // added to its object either.
    EXPECT_EQ(page->PageAnimation(), nullptr);
    EXPECT_EQ(page->GetComponent<Engine::Animation>(), nullptr);
}

}  // namespace

namespace {

TEST_F(UIBasePageTest, TheStaticOpenersOfUIBaseOpenRegisteredPagesAndDestructionIsAnnounced) {
    auto open =
        OrlinFramework::UI::UIBase::OpenUIAsync<RecordingPage>("Tests/Pages/MultiPage", {std::string("x")});
    ASSERT_TRUE(world.Await(open));
    RecordingPage& page = TestSupport::Require(open.Result().Get(), "the page");
    EXPECT_EQ(page.lastArgs, std::vector<std::string>{"x"});
    EXPECT_EQ(UIManager::Instance()->FindUI("MultiPage"), &page);
    OrlinFramework::UI::UIBase::OpenUIAsyncForget("Tests/Pages/MultiPage", {});
    // This opener's result is not kept, so there is no task to await; two frames are run instead.
    // The second page opens beside the first rather than replacing it, hence two open pages.
    world.RunFrames(2);
    EXPECT_EQ(UIManager::Instance()->OpenPages("MultiPage").size(), 2u);

    OrlinFramework::UI::UIBase* announced = nullptr;
    // The handler stores only the address. After the close the page is gone, so the final check
    // compares pointers and never reads through them. The handler is connected to the first page
    // alone, so the second cannot trigger it.
    page.onDestroyEvent.Connect([&](OrlinFramework::UI::UIBase* gone) { announced = gone; });
    page.Close();
    world.RunFrames(1);
    EXPECT_EQ(announced, &page);
}

}  // namespace
