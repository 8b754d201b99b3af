/*
 * Checks how an authorisation code of the form "wx-<openid>-<nonce>" is split and validated, and
 * how the sign text carrying the nonce is built.
 */
#include "server/src/economy/wechat/wechat_auth_code.h"

#include <gtest/gtest.h>

namespace QuizServer {
namespace {

// A valid nonce: 32 lower-case hexadecimal digits.
const std::string kNonce = "0123456789abcdef0123456789abcdef";

TEST(WeChatAuthCode, ReadsTheOpenIdAndTheNonceAfterTheLastDash) {
    // The openid itself contains a dash, so splitting at the first dash after the prefix would
    // give "oAb_3" and a wrong nonce.
    const auto code = ParseWeChatAuthCode("wx-oAb_3-x9-" + kNonce);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->openid, "oAb_3-x9");
    EXPECT_EQ(code->nonce, kNonce);
}

TEST(WeChatAuthCode, RefusesCodesOfAnotherShape) {
    // Each code breaks one rule; the nonces of 31 and 33 digits bracket the exact length.
    const std::string cases[] = {
        "",
        "wx-" + kNonce,                               // no openid
        "wx--" + kNonce,                              // empty openid
        "qq-abc-" + kNonce,                           // wrong prefix
        "wx-abc-" + kNonce.substr(1),                 // short nonce
        "wx-abc-" + kNonce + "0",                     // long nonce
        "wx-abc-0123456789ABCDEF0123456789abcdef",    // upper-case nonce
        "wx-a b-" + kNonce,                           // blank in the openid
        "wx-a'b-" + kNonce,                           // quote in the openid
        "wx-" + std::string(65, 'a') + "-" + kNonce,  // openid too long
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(ParseWeChatAuthCode(text).has_value()) << text;
    }
}

TEST(WeChatAuthCode, SignTextCarriesTheNonce) {
    // NonceOf in the economy test support relies on the "nonce=" marker and the '&' after it.
    EXPECT_EQ(WeChatSignText(kNonce, 1700000000),
              "scope=snsapi_userinfo&nonce=" + kNonce + "&timestamp=1700000000");
}

}  // namespace
}  // namespace QuizServer
