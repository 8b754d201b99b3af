#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

struct PlayerRecord {
    PlayerId id = 0;
    std::string deviceId;
    int accountType = 0;  // 0 until a WeChat account is bound
    std::string nickName;
    std::string avatar;  // absolute URL, empty until bound
    std::int64_t cash = 0;
    std::int64_t coin = 0;
    std::int64_t firstLogin = 0;  // Unix seconds of the first login
    std::string androidId;
};

// Players by device id. The storage interface of the accounts family: all SQL about
// players lives here.
class AccountStore {
public:
    static void AddMigrations(MigrationList& migrations);

    static std::optional<PlayerRecord> Find(Transaction& tx, PlayerId player);
    static std::optional<PlayerRecord> FindByDevice(Transaction& tx, std::string_view deviceId);
    static PlayerId Create(Transaction& tx, std::string_view deviceId, std::int64_t now);
    static bool IsDeviceBlocked(Transaction& tx, std::string_view deviceId);
    // Blocking also ends the device's sessions (their tokens stop resolving).
    static void SetDeviceBlocked(Transaction& tx, std::string_view deviceId, bool blocked);
    static void SetAndroidId(Transaction& tx, PlayerId player, std::string_view androidId);
    // The WeChat binding writes the account type and the bound account's name and avatar.
    static void SetProfile(Transaction& tx, PlayerId player, int accountType, std::string_view nickName,
                           std::string_view avatar);
};

}  // namespace QuizServer
