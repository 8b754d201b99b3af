#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// Session tokens. A token is 32 random bytes in URL-safe Base64; only its SHA-256 digest
// is stored, so the database never holds a usable token. Logging in again rotates the
// token: the player's earlier tokens stop working.
class Sessions {
public:
    static void AddMigrations(MigrationList& migrations);
    // A fresh token for the player; earlier tokens of the player are revoked.
    static std::string Issue(Transaction& tx, PlayerId player, std::int64_t now);
    // The player of a valid token digest (TokenDigest); none for an unknown or revoked
    // token (blocking a device revokes its tokens).
    static std::optional<PlayerId> Resolve(Transaction& tx, const std::string& digest);
    static std::string TokenDigest(std::string_view token);
    // Ends every session of the device's player.
    static void RevokeDevice(Transaction& tx, std::string_view deviceId);

    // Bumped once a change of sessions is committed: cached resolutions read under an
    // older epoch are no longer trusted.
    static std::uint64_t Epoch();
};

}  // namespace QuizServer
