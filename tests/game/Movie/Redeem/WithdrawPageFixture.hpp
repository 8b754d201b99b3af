/*
 * Opens the withdraw page of the main screen against a local game server and gives tests the means
 * to read, press and wait on what it shows. OpenWithdrawTab comes first, since the object lookups
 * find the page's parts under one fixed path in the loaded scene. Waiting goes by polling
 * ListReady, with Settle for replies that have no visible sign. Server state is changed in the
 * database through SetServerCounters, while Advance moves game time and the server clock together.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Redeem/RegularWithdraw.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/quiz/quiz_progress.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace WithdrawTesting {

using GameServerTesting::GameServerTest;
using Movie::Redeem::UIWithDrawPage;
using TestSupport::Require;
using TestSupport::TestWorld;

// The trailing slash is needed, because the lookups below append a relative path directly to this
// prefix.
inline constexpr const char* kPage = "Canvas/MainScreen/Views/MeView/Content/UIWithDrawPage/";

// A logged-in player on the "me" tab of the main screen, against the local game server.
class WithdrawPageTest : public GameServerTest {
public:
    // Loads the main screen, selects the "me" tab and waits for the withdraw page's list.
    UIWithDrawPage& OpenWithdrawTab() {
        OrlinFramework::UI::UIManager::Instance();
        auto load =
            Engine::SceneManager::LoadSceneAsync(Movie::SceneNames::Game, Engine::LoadSceneMode::Single);
        EXPECT_TRUE(RunUntil([&] { return load->isDone(); }, 5.0)) << "the game scene";
        // The controller is waited for separately from the load, as the next statement calls
        // through its pointer.
        EXPECT_TRUE(RunUntil([] { return Movie::UI::CommonUIController::Existing() != nullptr; }, 5.0));
        Movie::UI::CommonUIController::Existing()->OnToogleClick("MeView");
        EXPECT_TRUE(RunUntil([] { return ListReady(); }, 10.0)) << "the withdraw list";
        Settle();
        return Require(UIWithDrawPage::Find(), "the withdraw page");
    }
    // Checks each link before following it, so it can be polled from the first frame, before the
    // page or its list exists.
    static bool ListReady() {
        const UIWithDrawPage* page = UIWithDrawPage::Find();
        return page != nullptr && page->regularWithdraw && page->regularWithdraw->IsListReady();
    }
    // Runs until the list is rebuilt again after `rebuild` started it.
    static void AwaitList() {
        // The rebuild must already have ended the list's ready state, or the old list satisfies
        // this wait. A failed ASSERT leaves just this function, so the calling test runs on unless
        // it checks for fatal failures.
        ASSERT_TRUE(RunUntil([] { return ListReady(); }, 10.0)) << "the list again";
    }
    // A few frames for calls already answered (the page's other refreshes).
    static void Settle() {
        // The condition is never true, so the wait runs its full 0.15 seconds, and its false
        // result is expected and dropped.
        RunUntil([] { return false; }, 0.15);
    }

    // Moves game time on by whole frames (the countdowns wait on it) and the server clock
    // with it.
    void Advance(double seconds) {
        // Frames are rounded to 1/60 s but the server clock to whole seconds: 1.5 gives 90 frames
        // and 2 server seconds, 0.4 gives 24 frames and none. Whole seconds keep the two in step.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            Engine::FrameLoop::Instance().Step(1.0 / 60.0);
        }
        // The server clock jumps once, after the frames, so a request answered during them still
        // sees the earlier server time.
        ServerClock().Advance(static_cast<int64_t>(std::lround(seconds)));
    }

    static Engine::SceneObject& Object(const std::string& path) {
        return Require(TestWorld::Find(kPage + path), path.c_str());
    }
    // Unlike Object, a missing object is an ordinary false here, so a test can assert that
    // something is not shown.
    static bool Active(const std::string& path) {
        const Engine::SceneObject* object = TestWorld::Find(kPage + path);
        return object != nullptr && object->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        return Require(Object(path).GetComponent<Engine::Text>(), path.c_str()).text();
    }
    // Takes a whole path without the kPage prefix, so that buttons outside the withdraw page, such
    // as those of popups, can be pressed too.
    static void Press(const std::string& pathFromUIRootOrScene) {
        Engine::SceneObject& object =
            Require(TestWorld::Find(pathFromUIRootOrScene), pathFromUIRootOrScene.c_str());
        Require(object.GetComponent<Engine::Button>(), "a button").Press();
    }
    static float Width(const Engine::Ref<Engine::Image>& image) {
        return Require(image.Get(), "the bar").rectTransform()->sizeDelta().x;
    }
    // Sets the counters of this device's player on the server as they stand.
    void SetServerCounters(int64_t total, int64_t right, int64_t need, int64_t wheelChanceUntil) {
        const int64_t player = Player();
        ASSERT_NE(player, 0) << "log in first";
        // Reading, changing and saving happen in one transaction, and the counters not named here
        // keep the values just read.
        Services().database.Write([&](QuizServer::Transaction& tx) {
            QuizServer::QuizCounters counters = QuizServer::QuizProgress::Read(tx, player);
            counters.total = total;
            counters.right = right;
            counters.nextWheelNeed = need;
            counters.wheelChanceUntil = wheelChanceUntil;
            QuizServer::QuizProgress::Save(tx, player, counters);
            return 0;
        });
    }
    int64_t ServerNow() { return ServerClock().NowSeconds(); }
    bool LoggedContaining(const std::string& fragment) const {
        for (const std::string& line : log.Of(Engine::LogType::Log)) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Analytics lines of one event name.
    size_t EventCount(const std::string& name) const {
        size_t count = 0;
        for (const auto& line : Analytics()) {
            // A line without a name reads as an empty string instead of throwing, so it does not
            // match a real event name.
            if (line.value("name", std::string()) == name) {
                ++count;
            }
        }
        return count;
    }
    std::vector<std::string> ToastsSince(size_t from) const {
        // The start is clamped to the list's size: with 3 toasts, from = 5 gives an empty result,
        // not an iterator past the end.
        return {toasts.begin() + static_cast<long>(std::min(from, toasts.size())), toasts.end()};
    }
};

}  // namespace WithdrawTesting
