#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// Replies of the withdraw page: the items on offer, a withdrawal and the coin exchange.

struct WithDrawItemInfo {
    int32_t sku_id = 0;
    int32_t type = 0;
    int32_t price = 0;  // fen
    std::string price_text;
    std::string describe;
};
MQ_RECORD_JSON_DECLARE(WithDrawItemInfo)

struct WithdrawListResponse {
    std::vector<WithDrawItemInfo> items;
};
MQ_RECORD_JSON_DECLARE(WithdrawListResponse)

struct WithdrawPostResponse {
    int32_t cash = 0;  // the new balance
    std::vector<WithDrawItemInfo> items;
};
MQ_RECORD_JSON_DECLARE(WithdrawPostResponse)

struct WithDrawInfoResponse {
    int32_t bind_status = 0;
    std::string nick_name;
    std::string avatar;
    std::vector<WithDrawItemInfo> withdraw_list;

    // The built-in page state before the server answered: unbound, five entries of
    // types 1, 1, 0, 0, 0. Read once; no call uses it.
    static const WithDrawInfoResponse& DefaultWithDrawInfo();
};
MQ_RECORD_JSON_DECLARE(WithDrawInfoResponse)

struct RedeemCashResponse {
    int32_t cash = 0;
    int32_t coin = 0;
    int32_t redeem_cash = 0;  // fen received
};
MQ_RECORD_JSON_DECLARE(RedeemCashResponse)

}  // namespace Movie::Server
