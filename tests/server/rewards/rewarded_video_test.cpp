#include <gtest/gtest.h>

#include "server/src/rewards/reward_codes.h"
#include "server/src/rewards/rewarded_videos.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

namespace {

std::int64_t CountToday(TestServer& server, std::int64_t player) {
    const std::int64_t day = server.Services().timeZone.DayNumber(server.Clock().NowSeconds());
    return server.Database().Read(
        [&](QuizServer::Transaction& tx) { return QuizServer::RewardedVideos::CountOnDay(tx, player, day); });
}

}  // namespace

TEST(RewardedVideoReports, AreCountedPerDayOfTheServerTimeZone) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto player = server.PlayerOf("dev-1");
    for (int type : {1, 2, 1}) {
        const auto reply = client.Call("/api/user/rv_v2", {{"type", type}});
        EXPECT_EQ(reply.code, 0);
        EXPECT_FALSE(reply.data.has_value());
    }
    EXPECT_EQ(CountToday(server, player), 3);
    server.Clock().Advance(6 * 3600 + 40 * 60);  // midnight in Shanghai
    EXPECT_EQ(CountToday(server, player), 0);
    client.Call("/api/user/rv_v2", {{"type", 1}});
    EXPECT_EQ(CountToday(server, player), 1);
}

TEST(RewardedVideoReports, NeedATypeAndStopAtTheDailyLimit) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    EXPECT_EQ(client.Call("/api/user/rv_v2").code, 400);
    EXPECT_EQ(client.Call("/api/user/rv_v2", {{"type", "video"}}).code, 400);
    for (int type : {-1, 6, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ(client.Call("/api/user/rv_v2", {{"type", type}}).code, 400) << type;
    }
    EXPECT_EQ(CountToday(server, server.PlayerOf("dev-1")), 0) << "a refused report is not recorded";
    EXPECT_EQ(client.Call("/api/user/rv_v2", {{"type", 0}}).code, 0) << "the game reports its videos as 0";
    const auto player = server.PlayerOf("dev-1");
    const std::int64_t day = server.Services().timeZone.DayNumber(server.Clock().NowSeconds());
    server.Database().Write([&](QuizServer::Transaction& tx) {
        for (std::int64_t i = 0; i < QuizServer::RewardedVideos::kDailyReportLimit; ++i) {
            QuizServer::RewardedVideos::Record(tx, player, day, 1, 0);
        }
    });
    EXPECT_EQ(client.Call("/api/user/rv_v2", {{"type", 1}}).code, QuizServer::RewardCode::kReportLimit);
    EXPECT_EQ(CountToday(server, player), QuizServer::RewardedVideos::kDailyReportLimit + 1);
}
