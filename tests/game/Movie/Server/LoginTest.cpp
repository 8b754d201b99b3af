/*
 * Checks how the client gets, keeps and drops its login token, how its clock follows the server's,
 * and what the first login date leads to. LoginAsync requests a token when none is stored and then
 * the user record; the tests tell which requests ran by zeroing `exchanges` just before a call and
 * counting afterwards. Toasts and analytics lines show what the player and the device host were
 * told. Much of the state is static, so tests that replace the device's time source put it back
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "device/DeviceHost.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/reactive/MessageBroker.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "server/src/accounts/account_store.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using GameServerTesting::kServerStart;
using Movie::LocalStorage;
using Movie::Data::PlayerData;
using Movie::Server::ServerManager;
using Movie::Server::UserInfo;

// The lines are const, and there operator[] needs the key to exist: each line must carry `method`,
// while `name` is read only once the line is known to be a logEvent.
size_t EventsNamed(const std::vector<GameServerTesting::Json>& lines, const std::string& name) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line["method"] == "logEvent" && line["name"] == name;
    }));
}

class LoginTest : public GameServerTest {};

TEST_F(LoginTest, TheClockReadsTheServerTimeAtSyncAndThenMovesWithTheEngineClockNotTheDeviceClock) {
    // The offset of 1000 sets the expected reading apart from the server's usual start time, so a
    // clock that was never synchronised cannot pass.
    ServerClock().Set(kServerStart + 1000);
    ASSERT_TRUE(Run(ServerManager::Initialize()));
    EXPECT_EQ(ServerManager::ServerTime().NowStamp(), kServerStart + 1000);
    EXPECT_EQ(ServerManager::ServerTime().Now(), Engine::DateTime::FromUnixTimeSeconds(kServerStart + 1000));

    // The engine clock moves 12.5 s and the stamp counts whole seconds: 1000 + 12.5 = 1012.5, read
    // as 1012. The device clock jumps to 2031 at the same time and must have no effect.
    Engine::FrameLoop::Instance().Step(12.5);
    Engine::DateTime::SetUtcNowSource(
        [] { return Engine::DateTime(2031, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc); });
    // Read while the false device time is in force; the source is put back before the result is
    // checked.
    const int64_t later = ServerManager::ServerTime().NowStamp();
    Engine::DateTime::SetUtcNowSource(nullptr);
    EXPECT_EQ(later, kServerStart + 1012);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(LoginTest, WithoutTheServerTheClockFallsBackToTheDeviceClockAfterAToast) {
    TakeNetworkDown();
    const Engine::DateTime device(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    Engine::DateTime::SetUtcNowSource([device] { return device; });
    const bool synchronised = Run(ServerManager::Initialize());
    Engine::DateTime::SetUtcNowSource(nullptr);
    EXPECT_FALSE(synchronised);
    EXPECT_EQ(toasts, (std::vector<std::string>{"连接服务器失败，请检查网络连接"}));
    // The real device clock is back by now, so this passes only if the fallback time was taken
    // over during Initialize and is not read from the device on each call.
    EXPECT_EQ(ServerManager::ServerTime().NowStamp(), device.ToUnixTimeSeconds());
}

TEST_F(LoginTest, TheDayBoundariesFollowTheServerClock) {
    struct Case {
        int hour;  // UTC on 2025-12-29
        double hoursToTomorrow;
    };
    // In each case the span ends at 08:00 UTC on the 30th, not at midnight: 7 + 25, 9 + 23 and 0 +
    // 32 are all 32 = 24 + 8. It can therefore be longer than a day, while Today and Tomorrow stay
    // the plain UTC dates 29 and 30.
    for (const Case c : {Case{7, 25}, Case{9, 23}, Case{0, 32}}) {
        const Engine::DateTime now(2025, 12, 29, c.hour, 0, 0, 0, Engine::DateTimeKind::Utc);
        ServerManager::ServerTime().SyncUnixTime(now.ToUnixTimeSeconds());
        EXPECT_EQ(ServerManager::ServerTime().TimeSpan2Tomorrow().TotalHours(), c.hoursToTomorrow) << c.hour;
        EXPECT_EQ(ServerManager::ServerTime().Today(), Engine::DateTime(2025, 12, 29)) << c.hour;
        EXPECT_EQ(ServerManager::ServerTime().Tomorrow(), Engine::DateTime(2025, 12, 30)) << c.hour;
    }
    // One day and one second are 86400 + 1 = 86401; the 999 ms are cut off, not rounded up.
    EXPECT_EQ(Movie::Server::SyncTime::DateTimeToUnixTime(Engine::DateTime(1970, 1, 2, 0, 0, 1, 999)), 86401);
}

TEST_F(LoginTest, TheFirstLoginStoresTheTokenReportsCusLoginAndFetchesThePlayer) {
    std::vector<UserInfo> published;
    // Subscribed before the login, so that the record published in the course of it is caught and
    // can be counted.
    Engine::Subscription watch = Engine::MessageBroker::Default().Receive<UserInfo>().Subscribe(
        [&](const UserInfo& info) { published.push_back(info); });

    LogIn();

    const std::string token = ServerManager::Token().Value();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("token", ""), token);  // persisted at once
    EXPECT_EQ(EventsNamed(Analytics(), "cus_login"), 1u);
    EXPECT_NE(Player(), 0);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].first_login, kServerStart);
    EXPECT_EQ(PlayerData::Instance().GameStartTime().Value(), kServerStart);
    // The uid is the server's public player id: never the token, never the device id the
    // server logs a device in with.
    EXPECT_EQ(PlayerData::Instance().Name().Value(), std::to_string(Player()));
    EXPECT_EQ(DeviceHost::Current()->UserId(), std::to_string(Player()));
    EXPECT_EQ(log.All().find(token), std::string::npos) << "the token must never be logged";
}

TEST_F(LoginTest, AStoredTokenSkipsTheLoginRequest) {
    LogIn();
    const std::string token = ServerManager::Token().Value();
    // Drops the requests of the first login from the count, leaving those of the second call.
    exchanges = 0;

    EXPECT_TRUE(Run(ServerManager::LoginAsync()));

    EXPECT_EQ(exchanges, 1);                           // the user record only
    EXPECT_EQ(ServerManager::Token().Value(), token);  // a login would have issued a new one
    // Still the one event of the first login: resuming with a stored token does not report
    // another.
    EXPECT_EQ(EventsNamed(Analytics(), "cus_login"), 1u);
}

TEST_F(LoginTest, AStoredTokenTheServerNoLongerKnowsIsDroppedAndTheDeviceRegistersAgain) {
    LogIn();
    const std::string lostToken = ServerManager::Token().Value();
    // Wiping the data makes the server forget both the token and the player, so the client can
    // recover only by registering the device anew.
    RestartServer(/*wipeData=*/true);
    exchanges = 0;

    EXPECT_TRUE(Run(ServerManager::LoginAsync()));

    EXPECT_FALSE(ServerManager::Token().Value().empty());
    EXPECT_NE(ServerManager::Token().Value(), lostToken);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("token", ""), ServerManager::Token().Value());
    EXPECT_NE(Player(), 0) << "the device is a player of the new server";
    EXPECT_EQ(exchanges, 5 + 1 + 1);  // the refused user-info attempts, the login, the user record
    EXPECT_NE(log.All().find("registers again"), std::string::npos);

    // Shows that the recovery lasts: with the new token stored, a further login needs the user
    // record alone.
    exchanges = 0;
    EXPECT_TRUE(Run(ServerManager::LoginAsync())) << "the next start logs in with the new token";
    EXPECT_EQ(exchanges, 1);
}

TEST_F(LoginTest, ATokenRefusalRegistersOnceAndOtherRefusalsKeepTheToken) {
    LogIn();
    const std::string token = ServerManager::Token().Value();

    // Refused for the clock, not the token: the session is still good.
    ServerClock().Set(kServerStart + 3600);
    exchanges = 0;
    EXPECT_FALSE(Run(ServerManager::LoginAsync()));
    // Five attempts at the user record and no sixth exchange for a login: a refusal over the time
    // must not cost the player the token.
    EXPECT_EQ(exchanges, 5);
    EXPECT_EQ(ServerManager::Token().Value(), token);
    // Needed before the next part, where a refusal over the time would hide the one over the
    // token.
    ServerClock().Set(kServerStart);

    // The token is revoked and the new login refused: one registration, then false.
    Services().database.Write([](QuizServer::Transaction& tx) {
        QuizServer::AccountStore::SetDeviceBlocked(tx, GameServerTesting::kDeviceId, true);
        return 0;
    });
    exchanges = 0;
    EXPECT_FALSE(Run(ServerManager::LoginAsync()));
    // The user record is refused five times, then the login once. A refused login is not repeated,
    // and the old token has been dropped by then, so the player ends up with none.
    EXPECT_EQ(exchanges, 5 + 1);
    EXPECT_EQ(ServerManager::Token().Value(), "");
}

// A login that cannot reach the server is tried five times, unlike one the server refuses, which
// ends after a single exchange. The toasts count from 0, so the fifth attempt is announced as
// number 4.
TEST_F(LoginTest, FiveFailedLoginAttemptsShowTheirNumbersAndReturnFalse) {
    TakeNetworkDown();
    EXPECT_FALSE(Run(ServerManager::LoginAsync()));
    EXPECT_EQ(toasts, (std::vector<std::string>{"登陆失败，尝试第0次重试", "登陆失败，尝试第1次重试",
                                                "登陆失败，尝试第2次重试", "登陆失败，尝试第3次重试",
                                                "登陆失败，尝试第4次重试"}));
    EXPECT_EQ(exchanges, 5);
    EXPECT_EQ(ServerManager::Token().Value(), "");
    // The last one is on screen: a new toast replaces the one showing.
    const auto shownText = [] {
        const auto* page = TestSupport::TestWorld::FindPage<Movie::UI::Common::UIToastPopup>();
        return page != nullptr && page->MessageLbl ? page->MessageLbl->text() : std::string();
    };
    EXPECT_TRUE(RunUntil([&] { return shownText() == "登陆失败，尝试第4次重试"; }, 5)) << shownText();
}

TEST_F(LoginTest, ARefusedLoginReturnsFalseWithoutAToken) {
    Services().database.Write([](QuizServer::Transaction& tx) {
        QuizServer::AccountStore::SetDeviceBlocked(tx, GameServerTesting::kDeviceId, true);
        return 0;
    });
    EXPECT_FALSE(Run(ServerManager::LoginAsync()));
    // One exchange and no toast: the server did answer, so there is nothing to retry.
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(ServerManager::Token().Value(), "");
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(EventsNamed(Analytics(), "cus_login"), 0u);
}

TEST_F(LoginTest, FailedUserInfoAttemptsShowTheirNumbersAndGiveNone) {
    // Logging in first gives the client a token, so what fails below is the fetching of the record
    // and not a missing login.
    LogIn();
    TakeNetworkDown();
    EXPECT_EQ(Run(ServerManager::GetUserInfo()), std::nullopt);
    EXPECT_EQ(toasts,
              (std::vector<std::string>{"获取用户数据失败，尝试第0次重试", "获取用户数据失败，尝试第1次重试",
                                        "获取用户数据失败，尝试第2次重试", "获取用户数据失败，尝试第3次重试",
                                        "获取用户数据失败，尝试第4次重试"}));
}

// Single mode stops the request for the user record before it is sent. LoginAsync needs that
// record to succeed, so it returns false even though a token is stored, and no exchange takes
// place.
TEST_F(LoginTest, InSingleModeThereIsNoUserRecordAndSoNoLogin) {
    LogIn();
    PlayerData::Instance().SetSingleMode(true);
    exchanges = 0;
    EXPECT_EQ(Run(ServerManager::GetUserInfo()), std::nullopt);
    EXPECT_FALSE(Run(ServerManager::LoginAsync()));
    EXPECT_EQ(exchanges, 0);
}

TEST_F(LoginTest, LoginDaysCountWholeDaysAndTheSecondDayIsReportedOnce) {
    struct Case {
        const char* what;
        Engine::DateTime firstLogin;  // the server clock reads 2025-12-29 09:20 UTC
        int totalLoginDay;
        bool secondDay;
    };
    // The two results are measured differently. The day count takes full 24-hour spans up to 09:20
    // on the 29th: 23 h 20 min from yesterday gives 0, 34 h 20 min gives 1, and 7 days 20 min
    // gives 7. The second-day flag compares calendar dates, so yesterday sets it although no full
    // day has passed.
    const Case cases[] = {
        {"earlier today", Engine::DateTime(2025, 12, 29, 1, 0, 0), 0, false},
        {"yesterday", Engine::DateTime(2025, 12, 28, 10, 0, 0), 0, true},
        {"the day before yesterday", Engine::DateTime(2025, 12, 27, 23, 0, 0), 1, false},
        {"a week ago", Engine::DateTime(2025, 12, 22, 9, 0, 0), 7, false},
    };
    for (const Case& c : cases) {
        // Both values are stored and outlive a case; without the reset, the flag set by
        // "yesterday" would still stand in the cases after it.
        LocalStorage::TotalLoginDay.Set(0);
        LocalStorage::IsSecondDayLogin.Set(false);
        // Analytics lines pile up over the cases, so each case checks the increase and not the
        // total.
        const size_t before = EventsNamed(Analytics(), "cus_retention_day_1_login");
        UserInfo info;
        // The table's times carry no kind; marking them as UTC keeps the device's time zone out of
        // the stamp.
        info.first_login =
            static_cast<int32_t>(c.firstLogin.SpecifyKind(Engine::DateTimeKind::Utc).ToUnixTimeSeconds());

        ServerManager::AnalyzeTimes(info);
        ServerManager::AnalyzeTimes(info);  // a second start the same day reports nothing more

        EXPECT_EQ(LocalStorage::TotalLoginDay(), c.totalLoginDay) << c.what;
        EXPECT_EQ(LocalStorage::IsSecondDayLogin(), c.secondDay) << c.what;
        RunUntil([] { return false; }, 0.05);  // the host writes its analytics line on its own thread
        EXPECT_EQ(EventsNamed(Analytics(), "cus_retention_day_1_login") - before, c.secondDay ? 1u : 0u)
            << c.what;
        EXPECT_EQ(LocalStorage::FirstLoginTime(), c.firstLogin) << c.what;
        EXPECT_EQ(LocalStorage::ThisLoginTime(), Engine::DateTime(2025, 12, 29, 9, 20, 0)) << c.what;
    }
}

TEST_F(LoginTest, ReLoginLoadsTheStartSceneAndKeepsTheTokenAndClock) {
    // Answers any scene name with an empty scene, so loading the start scene needs no scene data.
    Engine::SceneManager::SetSceneReader([](const std::string& name) {
        return Engine::SceneContent{name, name, {}};
    });
    LogIn();
    const std::string token = ServerManager::Token().Value();
    const int64_t now = ServerManager::ServerTime().NowStamp();

    Run(ServerManager::ReLogin());

    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "StartScene");
    EXPECT_EQ(ServerManager::Token().Value(), token);
    EXPECT_EQ(ServerManager::ServerTime().NowStamp(), now);
}

TEST_F(LoginTest, ShowLoginFailPopupWaitsForTheGameScene) {
    // Started without being waited for, because it cannot end until a scene named GameScene is
    // active. A few frames are run to show it still pending before that scene is made active.
    Engine::Task<> wait = ServerManager::ShowLoginFailPopup();
    RunUntil([] { return false; }, 0.05);
    EXPECT_FALSE(wait.IsCompleted());
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("GameScene"));
    Run(std::move(wait));
}

}  // namespace
