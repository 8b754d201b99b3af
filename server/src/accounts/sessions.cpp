/*
 * Stores login sessions as token digests and maintains the counter that invalidates cached
 * lookups. Each method that changes sessions works inside the caller's transaction and registers
 * the counter bump with it, so cached results lapse only when the change takes effect.
 */
#include "server/src/accounts/sessions.h"

#include <atomic>

#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"
#include "engine/crypto/random.h"

namespace QuizServer {

namespace {

// Shared by the whole process and not stored; it starts at 1 again on each start.
std::atomic<std::uint64_t> g_epoch{1};

void BumpEpochOnCommit(Transaction& tx) {
    tx.OnCommit([] { g_epoch.fetch_add(1); });
}

}  // namespace

// Read the epoch before resolving a digest that will be cached. Read afterwards, it could label a
// stale result as current.
std::uint64_t Sessions::Epoch() {
    return g_epoch.load();
}

std::string Sessions::TokenDigest(std::string_view token) {
    return Engine::Crypto::Sha256Hex(token);
}

void Sessions::AddMigrations(MigrationList& migrations) {
    migrations.Add("accounts.002.sessions",
                   "CREATE TABLE sessions ("
                   " token_digest TEXT PRIMARY KEY,"
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " created_at INTEGER NOT NULL);"
                   "CREATE INDEX sessions_player ON sessions(player_id);");
}

std::string Sessions::Issue(Transaction& tx, PlayerId player, std::int64_t now) {
    const std::string token = Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(32));
    // Deleting first leaves the player with one session. Both statements share the transaction, so
    // a rollback also restores the old one.
    tx.Prepare("DELETE FROM sessions WHERE player_id = ?").BindAll(player).Run();
    tx.Prepare("INSERT INTO sessions (token_digest, player_id, created_at) VALUES (?, ?, ?)")
        .BindAll(TokenDigest(token), player, now)
        .Run();
    BumpEpochOnCommit(tx);
    return token;
}

std::optional<PlayerId> Sessions::Resolve(Transaction& tx, const std::string& digest) {
    // Blocking a device deletes its sessions and login refuses blocked devices, so a
    // session that exists belongs to a device that is not blocked.
    Statement q = tx.Prepare("SELECT player_id FROM sessions WHERE token_digest = ?");
    q.BindAll(digest);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

void Sessions::RevokeDevice(Transaction& tx, std::string_view deviceId) {
    tx.Prepare("DELETE FROM sessions WHERE player_id IN (SELECT id FROM players WHERE device_id = ?)")
        .BindAll(deviceId)
        .Run();
    // The epoch is global, so this outdates the cached entries of all players, even if no row
    // matched.
    BumpEpochOnCommit(tx);
}

}  // namespace QuizServer
