#include <gtest/gtest.h>

#include "tests/server/support/test_server.h"

// Guards the setup of this program: its rule tests must reach PostgreSQL, not fall back.
TEST(PostgresqlRun, TheRuleTestsServeFromADatabaseOfTheTestCluster) {
    QuizServerTest::TestServer server;
    EXPECT_TRUE(server.DatabaseUrl().starts_with("postgresql://"));
    EXPECT_TRUE(server.Database().Shared());
    auto client = server.LoggedIn("dev-pg");
    EXPECT_EQ(client.Call("/api/user/info").code, 0);
}
