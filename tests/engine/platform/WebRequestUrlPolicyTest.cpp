/*
 * Feeds URLs to Engine::CheckWebRequestUrl and checks both the verdict and the normalised result.
 * Plain http passes just for loopback hosts, while https to a remote host and file URLs pass too.
 */
#include "engine/platform/WebRequestUrlPolicy.hpp"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

TEST(WebRequestUrlPolicy, PlainHttpIsOnlyAllowedToLoopbackHosts) {
    const UrlCase cases[] = {
        {"https://game.example.com/prod/api", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://127.10.20.30/", true},
        {"http://localhost:1234/", true},
        {"http://LocalHost/", true},
        {"http://[::1]:9000/", true},
        {"http://user:pw@127.0.0.1/", true},
        {"file:///tmp/StreamingAssets/Cfg/a.json", true},
        {"http://game.example.com/api", false},
        {"http://10.0.0.1/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://example.com#@127.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://[::ffff:127.0.0.1]/", false},
        {"ftp://127.0.0.1/file", false},
        {"gopher://127.0.0.1/", false},
        {"no scheme at all", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto check = Engine::CheckWebRequestUrl(c.url);
        EXPECT_EQ(check.allowed, c.allowed) << c.url << ": " << check.error;
        // A refusal must carry a reason, and an accepted URL must leave the error empty.
        EXPECT_EQ(check.error.empty(), c.allowed) << c.url;
    }
}

TEST(WebRequestUrlPolicy, TheCheckedUrlIsTheOneTheTransportUses) {
    const auto check = Engine::CheckWebRequestUrl("HTTP://127.1:80/a/../b");
    ASSERT_TRUE(check.allowed) << check.error;
    EXPECT_EQ(check.scheme, "http");
    EXPECT_EQ(check.url, "http://127.0.0.1:80/b");
}

}  // namespace
