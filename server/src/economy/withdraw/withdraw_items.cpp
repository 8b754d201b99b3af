#include "server/src/economy/withdraw/withdraw_items.h"

#include <array>

#include "server/src/economy/table_lookup.h"

namespace QuizServer {
namespace {

using enum WithdrawLadder;

// The descriptions avoid the Latin letter "n" except as the line break marker.
constexpr std::array kItems{
    WithdrawItemKind{1, 1, 30, "新人专享n每人仅限1次", NewUser, 0, 0, 0},
    WithdrawItemKind{2, 1, 50, "新人专享n累计答对14题可提现", NewUser, 1, 14, 0},
    WithdrawItemKind{3, 2, 100, "累计打卡3天可提现n每人仅限1次", ClockIn, 0, 0, 3},
    WithdrawItemKind{4, 3, 200, "累计打卡7天可提现n每人仅限1次", ClockIn, 1, 0, 7},
    WithdrawItemKind{5, 4, 500, "累计打卡15天可提现n每人仅限1次", ClockIn, 2, 0, 15},
    WithdrawItemKind{6, 5, 1000, "累计打卡30天可提现n每人仅限1次", ClockIn, 3, 0, 30},
    WithdrawItemKind{7, 0, 5000, "累计答对200题可提现", None, 0, 200, 0},
    WithdrawItemKind{8, 0, 10000, "累计答对200题可提现", None, 0, 200, 0},
    WithdrawItemKind{9, 0, 20000, "累计答对200题可提现", None, 0, 200, 0},
    WithdrawItemKind{10, 0, 30000, "累计答对200题可提现", None, 0, 200, 0},
};

}  // namespace

std::span<const WithdrawItemKind> WithdrawItemKinds() {
    return kItems;
}

std::optional<WithdrawItemKind> FindWithdrawItem(int skuId) {
    return FindRowBy(WithdrawItemKinds(), &WithdrawItemKind::sku_id, skuId);
}

}  // namespace QuizServer
