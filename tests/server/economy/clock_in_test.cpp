/*
 * Tests the clock-in track, which counts days with at least three rewarded videos. The tests watch
 * videos through the API, move the clock to chosen local days and read the info endpoint. Today's
 * videos are reported separately and do not raise the day count until the date changes.
 */
#include <gtest/gtest.h>

#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

// The ASSERT leaves this helper but not the calling test, which continues after a failed video.
void WatchVideos(TestClient& client, int count) {
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(client.Call("/api/user/rv_v2", {{"type", 1}}).code, 0);
    }
}

nlohmann::ordered_json ClockIn(TestClient& client) {
    const auto reply = client.Call("/api/clock_in/info_v2");
    EXPECT_EQ(reply.code, 0) << reply.message;
    return reply.Data();
}

TEST(ClockIn, ADayCountsOnceItsRewardedVideosAreWatched) {
    TestServer server;
    auto client = server.LoggedIn("dev-clock-in");
    // Comparing the whole object also catches an added or missing field.
    EXPECT_EQ(ClockIn(client),
              nlohmann::ordered_json({{"clock_in_day", 0}, {"today_rv_count", 0}, {"need_rv_count", 3}}));

    WatchVideos(client, 2);
    EXPECT_EQ(ClockIn(client)["today_rv_count"], 2);
    server.Clock().Set(LocalTime(server, 1, 8, 0));  // day 1: day 0 had too few videos
    EXPECT_EQ(ClockIn(client)["clock_in_day"], 0);
    EXPECT_EQ(ClockIn(client)["today_rv_count"], 0);

    WatchVideos(client, 5);                         // more than needed still counts one day
    EXPECT_EQ(ClockIn(client)["clock_in_day"], 0);  // days before today only
    EXPECT_EQ(ClockIn(client)["today_rv_count"], 5);

    server.Clock().Set(LocalTime(server, 3, 8, 0));  // day 2 skipped
    WatchVideos(client, 3);
    server.Clock().Set(LocalTime(server, 4, 0, 0));
    // Days 1 and 3 count. The skipped day 2 does not reset the total, so days need not be
    // consecutive.
    EXPECT_EQ(ClockIn(client)["clock_in_day"], 2);
}

TEST(ClockIn, TheTrackIsFullAfterThirtyDays) {
    TestServer server;
    auto client = server.LoggedIn("dev-clock-full");
    // Completes days 0 to 31, two more than the track holds, so the 30 read on day 32 shows the
    // cap.
    for (int day = 0; day < 32; ++day) {
        server.Clock().Set(LocalTime(server, day, 9, 0));
        WatchVideos(client, 3);
    }
    server.Clock().Set(LocalTime(server, 32, 9, 0));
    EXPECT_EQ(ClockIn(client)["clock_in_day"], 30);
    WatchVideos(client, 3);  // today complete as well: 29 days before it and today fill the track
    EXPECT_EQ(ClockIn(client)["clock_in_day"], 29);
}

}  // namespace
}  // namespace EconomyTest
