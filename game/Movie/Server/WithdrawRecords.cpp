#include "game/Movie/Server/WithdrawRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(WithDrawItemInfo, sku_id, type, price, price_text, describe)
MQ_RECORD_JSON_DEFINE(WithdrawListResponse, items)
MQ_RECORD_JSON_DEFINE(WithdrawPostResponse, cash, items)
MQ_RECORD_JSON_DEFINE(WithDrawInfoResponse, bind_status, nick_name, avatar, withdraw_list)
MQ_RECORD_JSON_DEFINE(RedeemCashResponse, cash, coin, redeem_cash)

namespace {

// The page's first draft of the list: its entry fields were named before the record's
// were settled, so only `type` is read from them.
constexpr const char* kDefaultWithDrawInfo = R"({
  "bind_status": 0,
  "nick_name": "",
  "avatar": "",
  "withdraw_list": [
    {"id": 1, "type": 1, "money": 0.3, "desc": "新人专享"},
    {"id": 2, "type": 1, "money": 0.5, "desc": "新人专享"},
    {"id": 3, "type": 0, "money": 50, "desc": ""},
    {"id": 4, "type": 0, "money": 100, "desc": ""},
    {"id": 5, "type": 0, "money": 200, "desc": ""}
  ]
})";

}  // namespace

const WithDrawInfoResponse& WithDrawInfoResponse::DefaultWithDrawInfo() {
    static const WithDrawInfoResponse info =
        nlohmann::ordered_json::parse(kDefaultWithDrawInfo).get<WithDrawInfoResponse>();
    return info;
}

}  // namespace Movie::Server
