#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/src/ledger/ledger.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// The nonces of signed authorisation requests and the bound WeChat identities. All SQL of
// the WeChat binding lives here.
class WeChatStore {
public:
    static void AddMigrations(MigrationList& migrations);

    // Records a nonce issued to the player; drops the player's nonces issued before
    // `expiredBefore`.
    static void AddNonce(Transaction& tx, PlayerId player, std::string_view nonce, std::int64_t now,
                         std::int64_t expiredBefore);
    // Marks an unused nonce of the player, issued at or after `issuedAfter`, as used.
    // False when there is no such nonce (unknown, another player's, used or expired).
    static bool UseNonce(Transaction& tx, PlayerId player, std::string_view nonce, std::int64_t issuedAfter);

    static std::optional<PlayerId> PlayerOfOpenId(Transaction& tx, std::string_view openid);
    static std::optional<std::string> OpenIdOfPlayer(Transaction& tx, PlayerId player);
    static void Bind(Transaction& tx, PlayerId player, std::string_view openid, std::int64_t now);
};

}  // namespace QuizServer
