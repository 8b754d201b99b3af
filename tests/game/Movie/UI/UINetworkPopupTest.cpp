/*
 * Drives the network popup inside a TestWorld: the tests open it through the UI manager, attach
 * coroutine steps to its reTryDelegate, tap its buttons and check a journal, the log or the quit
 * flag. Steps that have to stay unfinished wait on a TaskCompletionSource, which separates
 * "started" from "finished". Handlers go on between Open() and the tap, because the tap is what
 * runs them.
 */
#include "game/Movie/UI/UINetworkPopup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/task/TaskCompletionSource.hpp"
#include "engine/ui/Input.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::UINetworkPopup;
using TestSupport::TestWorld;

constexpr const char* kRetry = "UIRoot/Canvas_Popup/networkPopup/Content/ReTryBtn";
constexpr const char* kClose = "UIRoot/Canvas_Popup/networkPopup/Content/CloseBtn";

// A retried step that records its start and its end and waits for `gate` in between.
Engine::Task<> RetriedStep(std::vector<std::string>* journal, std::string name, Engine::Task<> gate) {
    // The coroutine frame holds its own copies of `name` and `gate`, so both survive the
    // suspension; `journal` is only a pointer, so the vector must outlive the step.
    journal->push_back(name + " started");
    co_await gate;
    journal->push_back(name + " finished");
}

Engine::Task<> Counted(int* runs) {
    ++*runs;
    co_return;
}

class UINetworkPopupTest : public ::testing::Test {
protected:
    // Waits for the opening task before handing out the popup. A second call gives a second popup
    // on the same path, not the first one again.
    UINetworkPopup& Open() {
        auto open = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync<UINetworkPopup>(
            UINetworkPopup::kPath, nullptr, {});
        EXPECT_TRUE(world.Await(open));
        return TestSupport::Require(open.Result().Get(), "the network popup");
    }

    TestWorld world;
};

TEST_F(UINetworkPopupTest, StartWritesTheErrorLineStart) {
    Open();
    world.RunFrames(2);
    const auto errors = world.Logged(Engine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "start"), errors.end());
}

TEST_F(UINetworkPopupTest, RetryStartsEveryStepAndClosesBeforeTheyFinish) {
    std::vector<std::string> journal;
    Engine::TaskCompletionSource<void> first;
    Engine::TaskCompletionSource<void> second;
    UINetworkPopup& popup = Open();
    popup.reTryDelegate += [&] { return RetriedStep(&journal, "first", first.GetTask()); };
    popup.reTryDelegate += [&] { return RetriedStep(&journal, "second", second.GetTask()); };

    ASSERT_TRUE(world.Tap(kRetry));
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() == nullptr; }, 1.0,
                               "the popup to close"));
    // Both gates are still unset here, so the entries can only be starts, in the order the
    // handlers were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"first started", "second started"}));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    first.SetResult();
    second.SetResult();
    world.RunFrames(2);
    // Two starts plus two finishes make 4 entries.
    EXPECT_EQ(journal.size(), 4u) << "the steps ran on after the popup was gone";
}

TEST_F(UINetworkPopupTest, AStepThatThrowsAsItStartsIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> journal;
    Engine::TaskCompletionSource<void> gate;
    UINetworkPopup& popup = Open();
    // The body has no co_await or co_return, so this lambda is a plain function: it throws during
    // the call itself and no task is ever returned.
    popup.reTryDelegate += []() -> Engine::Task<> { throw std::runtime_error("no session"); };
    popup.reTryDelegate += [&] { return RetriedStep(&journal, "login", gate.GetTask()); };

    ASSERT_TRUE(world.Tap(kRetry));
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() == nullptr; }, 1.0,
                               "the popup to close"));
    EXPECT_EQ(journal, (std::vector<std::string>{"login started"}));
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "no session"));
    // Lets the waiting step finish while `journal` is still in scope.
    gate.SetResult();
    world.RunFrames(2);
}

TEST_F(UINetworkPopupTest, TwoFailuresKeepTheirOwnPopupsAndRetries) {
    const Engine::Ref<UINetworkPopup> first(&Open());
    const Engine::Ref<UINetworkPopup> second(&Open());
    ASSERT_TRUE(first);
    int retried = 0;
    // Only the second popup gets a handler, so a tap that landed on the first would leave
    // `retried` at 0.
    second->reTryDelegate += [&] { return Counted(&retried); };
    // The path names both popups; tap the one on top where it is drawn.
    Engine::Input::TapCenterOf(second->sceneObject()->Find("Content/ReTryBtn")->rectTransform());
    world.RunFrames(3);
    EXPECT_EQ(retried, 1);
    EXPECT_FALSE(second) << "the retried popup is gone";
    ASSERT_TRUE(first) << "the first failure keeps its retry";
    EXPECT_FALSE(first->IsClosed());
    EXPECT_TRUE(first->sceneObject()->activeSelf()) << "and shows again";
}

TEST_F(UINetworkPopupTest, CloseRequestsTheAppToQuit) {
    Open();
    ASSERT_TRUE(world.Tap(kClose));
    world.RunFrames(2);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

}  // namespace
