#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace QuizServer {

// Items of a ladder are withdrawn in order, at most one of a ladder per day, once each.
enum class WithdrawLadder { None, NewUser, ClockIn };

// One withdraw amount the withdraw page can list. `type` is the row kind the client
// decorates: 0 regular, 1 new-user, 2..5 the clock-in amounts of days 3, 7, 15 and 30.
struct WithdrawItemKind {
    int sku_id;
    int type;
    int price;                  // fen
    std::string_view describe;  // the client turns every letter "n" into a line break
    WithdrawLadder ladder;
    int ladder_step;        // position in its ladder, from 0
    int min_right_answers;  // right answers the player needs in total
    int min_clock_in_days;  // clocked-in days the player needs, today included
};

// Every item, in list order: new-user, clock-in, regular.
std::span<const WithdrawItemKind> WithdrawItemKinds();

std::optional<WithdrawItemKind> FindWithdrawItem(int skuId);

// Regular items may be withdrawn again; ladder items once per player.
inline bool IsOncePerPlayer(const WithdrawItemKind& item) {
    return item.ladder != WithdrawLadder::None;
}

// Withdrawals of any kind (items, the wheel chance, the rank prize) a player may make a day.
inline constexpr int kWithdrawalsPerDay = 3;

}  // namespace QuizServer
