#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// "/api/withdraw/list_v3", "/api/withdraw_v3" and "/api/withdraw/redeem_cash": the withdraw
// items, their withdrawal to the bound WeChat account, and the coin-to-cash exchange. Owns
// the withdrawals table that the wheel and rank prizes pay out through as well.
std::unique_ptr<EndpointFamily> MakeWithdrawFamily();

// 1000 coins make 1 fen; only whole thousands are exchanged.
inline constexpr int kCoinsPerFen = 1000;

}  // namespace QuizServer
