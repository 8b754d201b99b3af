#include "server/src/envelope/replay_guard.h"

#include <gtest/gtest.h>

TEST(ReplayGuard, RefusesAKeySeenInsideTheWindowAndForgetsItAfterwards) {
    QuizServer::ReplayGuard guard(300);
    EXPECT_TRUE(guard.FirstSeen("a", 1000, 1000));
    EXPECT_FALSE(guard.FirstSeen("a", 1000, 1200));
    EXPECT_TRUE(guard.FirstSeen("b", 1000, 1200));
    EXPECT_FALSE(guard.FirstSeen("a", 1000, 1300));  // t is still inside the window at 1300
    // Once t has left the window the key is dropped (the dispatcher refuses such an
    // envelope as stale before asking).
    EXPECT_TRUE(guard.FirstSeen("a", 1000, 1301));
}
