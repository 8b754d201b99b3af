#include <gtest/gtest.h>

#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

TEST(Login, ANewDeviceGetsATokenThatOpensItsUserRecord) {
    TestServer server;
    auto client = server.Client();
    const std::string token = client.Login("dev-0001");
    EXPECT_FALSE(token.empty());

    const auto info = client.Call("/api/user/info", {{"android_id", "a-1"}});
    ASSERT_EQ(info.code, 0) << info.message;
    EXPECT_EQ(info.Data()["account_type"], 0);
    EXPECT_EQ(info.Data()["nick_name"], "");
    EXPECT_EQ(info.Data()["avatar"], "");
    EXPECT_EQ(info.Data()["cash"], 0);
    EXPECT_EQ(info.Data()["coin"], 0);
    EXPECT_EQ(info.Data()["first_login"], QuizServerTest::kStartTime);
}
