#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "server/src/ledger/ledger.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// Where a withdrawal comes from: an item of the withdraw list, the wheel's withdraw chance
// or a leaderboard prize.
enum class WithdrawalKind { Item, Wheel, Rank };

struct WithdrawalRecord {
    PlayerId player = 0;
    WithdrawalKind kind = WithdrawalKind::Item;
    int sku_id = 0;           // items only
    std::int64_t amount = 0;  // fen, > 0
    std::string openid;       // the WeChat account paid
    std::string android_id;   // the device that asked, when the request names one
    std::int64_t day = 0;     // local day number
    std::int64_t now = 0;
    // Set for withdrawals that may happen only once ("item:1", "wheel:7", "rank:20451"):
    // a second one with the same key is refused by the database.
    std::optional<std::string> once_key;
};

// The record of paid-out withdrawals. All SQL about withdrawals lives here.
class WithdrawalStore {
public:
    static void AddMigrations(MigrationList& migrations);

    // Throws ConstraintError when the once key was used before.
    static std::int64_t Add(Transaction& tx, const WithdrawalRecord& record);
    static int CountOnDay(Transaction& tx, PlayerId player, std::int64_t day);
    static bool HasOnceKey(Transaction& tx, PlayerId player, std::string_view onceKey);
    // The device of the player's first withdrawal that named one; empty before it.
    static std::string FirstDevice(Transaction& tx, PlayerId player);
    // sku ids of the player's item withdrawals, all time or on one day.
    static std::set<int> ItemsTaken(Transaction& tx, PlayerId player);
    static std::set<int> ItemsTakenOnDay(Transaction& tx, PlayerId player, std::int64_t day);
};

}  // namespace QuizServer
