#pragma once

#include <cstdint>
#include <string>

#include "tests/server/support/test_server.h"

namespace EconomyTest {

using QuizServerTest::ApiReply;
using QuizServerTest::TestClient;
using QuizServerTest::TestServer;

// The nonce inside a sign text of "/api/user/wechat/sign" (empty when there is none).
std::string NonceOf(const std::string& signText);

// Runs the binding as the device host and the client do: sign, answer the authorisation
// with "wx-<openid>-<nonce>", bind. Returns the bind reply.
ApiReply BindWeChat(TestClient& client, const std::string& openid);

// Credits cash (fen) or coins straight through the ledger, as earlier play would have.
void GiveCash(TestServer& server, std::int64_t player, std::int64_t fen);
void GiveCoins(TestServer& server, std::int64_t player, std::int64_t coins);

// Reports `count` passed questions through "/api/quiz/result".
void AnswerRight(TestClient& client, int count);

// Unix time of a local time of day in the server's time zone, `dayOffset` days after the
// day of the test clock's start.
std::int64_t LocalTime(TestServer& server, int dayOffset, int hours, int minutes, int seconds = 0);

// Ledger rows agree with the balances of the player.
void ExpectBooksBalance(TestServer& server, std::int64_t player);

}  // namespace EconomyTest
