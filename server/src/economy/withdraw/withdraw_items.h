#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace QuizServer {

// Items of a ladder are withdrawn in order, at most one of a ladder per day, once each.
enum class WithdrawLadder { None, NewUser, ClockIn };

// One withdraw amount the withdraw page can list. `type` is the row kind the client
// decorates: 0 regular, 1 new-user, 2..5 the clock-in amounts of days 3, 7, 15 and 30.
struct WithdrawItemKind {
    int sku_id = 0;
    int type = 0;
    int price = 0;         // fen
    std::string describe;  // the client turns every letter "n" into a line break
    WithdrawLadder ladder = WithdrawLadder::None;
    int ladder_step = 0;        // position in its ladder, from 0
    int min_right_answers = 0;  // right answers the player needs in total
    int min_clock_in_days = 0;  // clocked-in days the player needs, today included
};

// The withdraw amounts the server offers (server/data/withdraw_items.json), in list
// order. A table is checked whole when it is read: unique positive sku ids, kinds 0..5,
// positive prices, and each ladder's steps numbered 0, 1, 2... once each.
class WithdrawItemTable {
public:
    // Throws std::runtime_error naming the file and the problem.
    static WithdrawItemTable Load(const std::filesystem::path& file);
    static WithdrawItemTable FromJson(const nlohmann::json& json);

    std::span<const WithdrawItemKind> Items() const { return m_items; }
    // The item of that sku id, or null.
    const WithdrawItemKind* Find(int skuId) const;
    // The step of the same ladder just before `item`, or null for a first step or a
    // regular item.
    const WithdrawItemKind* PreviousStep(const WithdrawItemKind& item) const;

private:
    std::vector<WithdrawItemKind> m_items;
};

// Regular items may be withdrawn again; ladder items once per player.
inline bool IsOncePerPlayer(const WithdrawItemKind& item) {
    return item.ladder != WithdrawLadder::None;
}

// Withdrawals of any kind (items, the wheel chance, the rank prize) a player may make a day.
inline constexpr int kWithdrawalsPerDay = 3;

}  // namespace QuizServer
