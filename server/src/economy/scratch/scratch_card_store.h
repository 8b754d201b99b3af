#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "server/src/ledger/ledger.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

struct ScratchCardRow {
    std::int64_t id = 0;
    int card_no = 0;
    bool is_free = false;
};

// The cards granted to players per period and their completion and credit. All SQL about
// scratch cards lives here.
class ScratchCardStore {
public:
    static void AddMigrations(MigrationList& migrations);

    static bool HasPeriod(Transaction& tx, PlayerId player, std::string_view period);
    static void Grant(Transaction& tx, PlayerId player, std::string_view period, int slot, int cardNo,
                      bool isFree, std::int64_t now);
    // Granted and not completed, in grant order.
    static std::vector<ScratchCardRow> OpenCards(Transaction& tx, PlayerId player, std::string_view period);
    // Completes the open card of that number in the period; false when there is none.
    static bool Complete(Transaction& tx, PlayerId player, std::string_view period, int cardNo,
                         std::int64_t now);
    static bool HasCompletedAny(Transaction& tx, PlayerId player);
    // Completed cards whose reward is not credited yet, oldest completion first.
    static std::vector<ScratchCardRow> Uncredited(Transaction& tx, PlayerId player);
    static void MarkCredited(Transaction& tx, std::int64_t cardId, std::int64_t now);
};

}  // namespace QuizServer
