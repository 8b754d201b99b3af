/*
 * Tests that tie a player's account to a WeChat identity, and the refusals around it. Each test
 * starts its own server, logs players in by device name and binds through BindWeChat or, where the
 * auth code itself is under test, through the sign and bind endpoints by hand. By hand the order
 * matters: a sign call hands out a nonce, and the bind must send it back inside the auth code.
 * Afterwards /api/user/info shows what the account kept.
 */
#include <gtest/gtest.h>

#include "server/src/economy/economy_codes.h"
#include "tests/server/economy/economy_test_support.h"

namespace EconomyTest {
namespace {

namespace Code = QuizServer::EconomyCode;

TEST(WeChatBinding, BindingSetsTheAccountTypeNicknameAndAvatar) {
    TestServer server;
    auto client = server.LoggedIn("dev-bind-1");

    const auto bind = BindWeChat(client, "oUser_0042");
    ASSERT_EQ(bind.code, 0) << bind.message;
    EXPECT_EQ(bind.Data()["nick_name"], "微信用户0042");
    const std::string avatar = bind.Data()["avatar"];
    // Only the start of the avatar address is fixed here; the whole value is kept so that the
    // later replies can be compared with it.
    EXPECT_TRUE(avatar.starts_with(server.Services().publicBaseUrl + "/static/avatars/a")) << avatar;

    const auto info = client.Call("/api/user/info", {{"android_id", "a-1"}});
    EXPECT_EQ(info.Data()["account_type"], 1);
    EXPECT_EQ(info.Data()["nick_name"], "微信用户0042");
    EXPECT_EQ(info.Data()["avatar"], avatar);

    // Binding the same identity again is harmless and shows the same profile.
    const auto again = BindWeChat(client, "oUser_0042");
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.Data()["avatar"], avatar);
}

TEST(WeChatBinding, AnIdentityBoundToAnotherPlayerIsRefusedWith1010) {
    TestServer server;
    auto first = server.LoggedIn("dev-bind-a");
    auto second = server.LoggedIn("dev-bind-b");
    ASSERT_EQ(BindWeChat(first, "oShared").code, 0);

    EXPECT_EQ(BindWeChat(second, "oShared").code, Code::kWeChatBoundElsewhere);
    const auto info = second.Call("/api/user/info");
    // The refused player still looks unbound: type 0 and no avatar, where a bound account has type
    // 1.
    EXPECT_EQ(info.Data()["account_type"], 0);
    EXPECT_EQ(info.Data()["avatar"], "");
}

TEST(WeChatBinding, RefusesCodesThatDoNotAnswerThePlayersOwnFreshSignature) {
    TestServer server;
    auto client = server.LoggedIn("dev-bind-c");
    auto other = server.LoggedIn("dev-bind-d");

    const auto otherSign = other.Call("/api/user/wechat/sign");
    const std::string othersNonce = NonceOf(otherSign.Data()["sign"]);
    const std::string inventedNonce(32, 'a');
    struct Case {
        std::string code;
        int expected;
    };
    // The two codes with a nonce have the same form and identity as the one accepted below, so it
    // is the nonce that decides their refusal.
    const Case cases[] = {
        {"not-a-code", Code::kAuthCodeInvalid},
        {"wx-oMe-" + inventedNonce, Code::kAuthCodeInvalid},  // never signed
        {"wx-oMe-" + othersNonce, Code::kAuthCodeInvalid},    // signed for another player
    };
    for (const auto& c : cases) {
        EXPECT_EQ(client.Call("/api/user/wechat/bind", {{"auth_code", c.code}}).code, c.expected) << c.code;
    }

    // A nonce answers once, and only within its lifetime.
    const std::string nonce = NonceOf(client.Call("/api/user/wechat/sign").Data()["sign"]);
    server.Clock().Advance(601);
    EXPECT_EQ(client.Call("/api/user/wechat/bind", {{"auth_code", "wx-oMe-" + nonce}}).code,
              Code::kAuthCodeInvalid);
    const std::string fresh = NonceOf(client.Call("/api/user/wechat/sign").Data()["sign"]);
    EXPECT_EQ(client.Call("/api/user/wechat/bind", {{"auth_code", "wx-oMe-" + fresh}}).code, 0);
    // The identity is already this player's, and binding it again with a new nonce is accepted, so
    // this refusal comes from the nonce being spent.
    EXPECT_EQ(client.Call("/api/user/wechat/bind", {{"auth_code", "wx-oMe-" + fresh}}).code,
              Code::kAuthCodeInvalid);
}

TEST(WeChatBinding, ABoundPlayerCannotSwitchToAnotherIdentity) {
    TestServer server;
    auto client = server.LoggedIn("dev-bind-e");
    ASSERT_EQ(BindWeChat(client, "oFirst").code, 0);
    EXPECT_EQ(BindWeChat(client, "oSecond").code, Code::kPlayerBoundToOther);
    // The second identity stays free for someone else.
    auto other = server.LoggedIn("dev-bind-f");
    EXPECT_EQ(BindWeChat(other, "oSecond").code, 0);
}

}  // namespace
}  // namespace EconomyTest
