/*
 * Drives login, sessions and user info through a test client's API calls, with a server of its own
 * for each test. Blocked devices, profiles and balances are written straight to the database in a
 * transaction and then observed through the API. A client keeps the token of its login, so two
 * clients on one device show what becomes of the older session. Time is read from a clock that
 * starts at kStartTime and that tests move forward themselves.
 */
#include <gtest/gtest.h>

#include "server/src/accounts/account_store.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

TEST(Login, ANewDeviceGetsATokenThatOpensItsUserRecord) {
    TestServer server;
    auto client = server.Client();
    const std::string token = client.Login("dev-0001");
    EXPECT_GE(token.size(), 40u);

    const auto info = client.Call("/api/user/info", {{"android_id", "a-1"}});
    ASSERT_EQ(info.code, 0) << info.message;
    // ordered_json compares the order of keys too, so this fixes the field order of the reply
    // along with its values. The uid is text, not a number.
    const nlohmann::ordered_json expected = {{"account_type", 0},
                                             {"nick_name", ""},
                                             {"avatar", ""},
                                             {"level", 1},
                                             {"coin", 0},
                                             {"cash", 0},
                                             {"first_login", QuizServerTest::kStartTime},
                                             {"uid", "1"}};  // the first player of a fresh server
    EXPECT_EQ(info.Data(), expected);
}

TEST(Login, RefusesEmptyOddOrBlockedDeviceIdsWith1001) {
    TestServer server;
    // The device is blocked before it has ever logged in, so a block needs no existing player.
    server.Database().Write([](QuizServer::Transaction& tx) {
        QuizServer::AccountStore::SetDeviceBlocked(tx, "dev-blocked", true);
    });
    auto client = server.Client();
    struct Case {
        nlohmann::ordered_json record;
        int code;
    };
    // 1001 answers an id that is text but empty, blocked, too long (129 characters) or oddly
    // formed. 400 answers a request of the wrong shape: a numeric id or a null record. The
    // accepted id comes after four refusals on the same client, so those must not lock it out.
    const Case cases[] = {
        {{{"device_id", ""}}, 1001},
        {{{"device_id", "dev-blocked"}}, 1001},
        {{{"device_id", std::string(129, 'd')}}, 1001},
        {{{"device_id", "has space"}}, 1001},
        {{{"device_id", "dev-ok"}}, 0},
        {{{"device_id", 42}}, 400},
        {nullptr, 400},
    };
    for (const Case& c : cases) {
        const auto reply = client.Call("/api/user/login", c.record);
        EXPECT_EQ(reply.code, c.code) << c.record.dump();
        // Data comes with code 0 alone; a refusal has to leave it out altogether.
        EXPECT_EQ(reply.data.has_value(), c.code == 0) << c.record.dump();
    }
}

TEST(Login, LoggingInAgainRotatesTheTokenOfTheSamePlayer) {
    TestServer server;
    auto first = server.LoggedIn("dev-1");
    const std::string oldToken = first.token;
    const auto before = first.Call("/api/user/info");
    // With an hour in between, a newly created player would get a different first_login, so equal
    // values below mean the login found the existing one.
    server.Clock().Advance(3600);

    auto second = server.LoggedIn("dev-1");
    EXPECT_NE(second.token, oldToken);
    const auto after = second.Call("/api/user/info");
    ASSERT_EQ(after.code, 0);
    EXPECT_EQ(after.Data()["first_login"], before.Data()["first_login"]);  // the same player
    EXPECT_EQ(first.Call("/api/user/info").code, 400);                     // the old token is gone
}

TEST(Login, BlockingADeviceEndsItsSession) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    ASSERT_EQ(client.Call("/api/quiz/info").code, 0);
    server.Database().Write(
        [](QuizServer::Transaction& tx) { QuizServer::AccountStore::SetDeviceBlocked(tx, "dev-1", true); });
    // The token that worked a moment ago is refused with 400 as soon as the block is written,
    // while a fresh login gets 1001.
    EXPECT_EQ(client.Call("/api/quiz/info").code, 400);
    EXPECT_EQ(server.Client().Call("/api/user/login", {{"device_id", "dev-1"}}).code, 1001);
}

TEST(Login, TokensAreStoredOnlyAsDigests) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto stored = server.Database().Read([](QuizServer::Transaction& tx) {
        // One device has logged in, so the first row is this client's session. Step has to move
        // onto that row before Text can read it.
        QuizServer::Statement q = tx.Prepare("SELECT token_digest FROM sessions");
        q.Step();
        return q.Text(0);
    });
    EXPECT_NE(stored, client.token);
    EXPECT_EQ(stored.size(), 64u);
}

TEST(UserInfo, ShowsTheWeChatProfileAndBalancesOnceSet) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto player = server.PlayerOf("dev-1");
    server.Database().Write([&](QuizServer::Transaction& tx) {
        QuizServer::AccountStore::SetProfile(tx, player, 1, "答题达人",
                                             "http://127.0.0.1/prod/static/avatars/a01.png");
        // Cash is counted in hundredths of a yuan: 1500 is 15 yuan, which lifts the level from 1
        // to 2. The change shares a transaction with the profile and the coins, so the info call
        // sees all of them or none.
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Cash, 1500, "test", 0);
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Coin, 80, "test", 0);
    });
    const auto info = client.Call("/api/user/info", {{"android_id", "a-1"}});
    ASSERT_EQ(info.code, 0);
    EXPECT_EQ(info.Data()["account_type"], 1);
    EXPECT_EQ(info.Data()["nick_name"], "答题达人");
    EXPECT_EQ(info.Data()["avatar"], "http://127.0.0.1/prod/static/avatars/a01.png");
    EXPECT_EQ(info.Data()["cash"], 1500);
    EXPECT_EQ(info.Data()["coin"], 80);
    EXPECT_EQ(info.Data()["level"], 2);  // 15 yuan: past the first tier's 10
}

TEST(ServerTime, ReportsTheServerClock) {
    TestServer server;
    server.Clock().Advance(42);
    const auto reply = server.Client().Call("/api/current_time");
    ASSERT_EQ(reply.code, 0);
    // An exact match is possible because the server reads the test clock, so real time spent on
    // the call does not count.
    EXPECT_EQ(reply.Data(), nlohmann::ordered_json({{"current_time", QuizServerTest::kStartTime + 42}}));
}
