/*
 * Shared steps for the economy tests: binding an account, granting money, reporting answers,
 * computing local times and checking the books. Player actions go through the API, while grants
 * and balance checks use the ledger directly in database transactions. Helpers that assert record
 * a failure but cannot stop the calling test.
 */
#include "tests/server/economy/economy_test_support.h"

#include <gtest/gtest.h>

#include "server/src/ledger/ledger.h"

namespace EconomyTest {

std::string NonceOf(const std::string& signText) {
    const std::string marker = "nonce=";
    const auto start = signText.find(marker);
    if (start == std::string::npos) {
        return {};
    }
    const auto end = signText.find('&', start);
    // The length excludes the marker: in "nonce=ab12&t=1" the '&' is at 10, so 10 - 0 - 6 = 4
    // characters. With no '&' the nonce runs to the end of the text.
    return signText.substr(start + marker.size(),
                           end == std::string::npos ? std::string::npos : end - start - marker.size());
}

ApiReply BindWeChat(TestClient& client, const std::string& openid) {
    const auto sign = client.Call("/api/user/wechat/sign");
    EXPECT_EQ(sign.code, 0) << sign.message;
    // The nonce must come from this sign reply, because the authorisation code carries it back to
    // the server.
    const std::string nonce = NonceOf(sign.Data()["sign"].get<std::string>());
    return client.Call("/api/user/wechat/bind", {{"auth_code", "wx-" + openid + "-" + nonce}});
}

void GiveCash(TestServer& server, std::int64_t player, std::int64_t fen) {
    // Going through the ledger adds a row along with the balance, so ExpectBooksBalance still
    // holds after a grant.
    server.Database().Write([&](QuizServer::Transaction& tx) {
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Cash, fen, "test.grant",
                                   server.Clock().NowSeconds());
    });
}

void GiveCoins(TestServer& server, std::int64_t player, std::int64_t coins) {
    server.Database().Write([&](QuizServer::Transaction& tx) {
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Coin, coins, "test.grant",
                                   server.Clock().NowSeconds());
    });
}

void AnswerRight(TestClient& client, int count) {
    for (int i = 0; i < count; ++i) {
        const auto reply = client.Call("/api/quiz/result", {{"result", 1}});
        ASSERT_EQ(reply.code, 0) << reply.message;
    }
}

std::int64_t LocalTime(TestServer& server, int dayOffset, int hours, int minutes, int seconds) {
    const auto& zone = server.Services().timeZone;
    // Counts from the start day and not from the clock's present time, so repeated calls do not
    // add up. Days are taken as 86400 seconds, which fits a zone without daylight saving.
    return zone.StartOfDay(QuizServerTest::kStartTime) + std::int64_t{dayOffset} * 86400 + hours * 3600 +
           minutes * 60 + seconds;
}

void ExpectBooksBalance(TestServer& server, std::int64_t player) {
    // Balances and sums are read in one transaction, so they describe the same state.
    server.Database().Read([&](QuizServer::Transaction& tx) {
        const auto balances = QuizServer::Ledger::Read(tx, player);
        EXPECT_GE(balances.cash, 0);
        EXPECT_GE(balances.coin, 0);
        EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, player, QuizServer::Currency::Cash), balances.cash);
        EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, player, QuizServer::Currency::Coin), balances.coin);
    });
}

}  // namespace EconomyTest
