/*
 * Stores the nonces handed out for signing and the bindings between openids and players. A nonce
 * is added, then used at most once within its lifetime, and only then does the caller look up both
 * sides and bind. The table constraints back up those lookups.
 */
#include "server/src/economy/wechat/wechat_store.h"

namespace QuizServer {

void WeChatStore::AddMigrations(MigrationList& migrations) {
    // The primary key on openid and the UNIQUE player_id make a binding one to one in both
    // directions.
    migrations.Add("wechat.001.binding",
                   "CREATE TABLE wechat_nonces ("
                   " nonce TEXT PRIMARY KEY,"
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " issued_at INTEGER NOT NULL,"
                   " used INTEGER NOT NULL DEFAULT 0 CHECK (used IN (0, 1)));"
                   "CREATE INDEX wechat_nonces_player ON wechat_nonces(player_id);"
                   "CREATE TABLE wechat_bindings ("
                   " openid TEXT PRIMARY KEY,"
                   " player_id INTEGER NOT NULL UNIQUE REFERENCES players(id),"
                   " bound_at INTEGER NOT NULL);");
}

void WeChatStore::AddNonce(Transaction& tx, PlayerId player, std::string_view nonce, std::int64_t now,
                           std::int64_t expiredBefore) {
    // Clears only this player's old nonces, used or not. The strict comparison matches the >= in
    // UseNonce: at a cutoff of 1000, a nonce issued at 1000 is kept and still valid, one from 999
    // is not.
    tx.Prepare("DELETE FROM wechat_nonces WHERE player_id = ? AND issued_at < ?")
        .BindAll(player, expiredBefore)
        .Run();
    tx.Prepare("INSERT INTO wechat_nonces (nonce, player_id, issued_at) VALUES (?, ?, ?)")
        .BindAll(nonce, player, now)
        .Run();
}

bool WeChatStore::UseNonce(Transaction& tx, PlayerId player, std::string_view nonce,
                           std::int64_t issuedAfter) {
    // Check and mark are one statement, so the same nonce cannot succeed twice. An unknown,
    // foreign, used or expired nonce changes no row and gives false.
    tx.Prepare(
          "UPDATE wechat_nonces SET used = 1 WHERE nonce = ? AND player_id = ? AND used = 0 AND issued_at >= "
          "?")
        .BindAll(nonce, player, issuedAfter)
        .Run();
    return tx.Changes() == 1;
}

std::optional<PlayerId> WeChatStore::PlayerOfOpenId(Transaction& tx, std::string_view openid) {
    Statement q = tx.Prepare("SELECT player_id FROM wechat_bindings WHERE openid = ?");
    q.BindAll(openid);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

std::optional<std::string> WeChatStore::OpenIdOfPlayer(Transaction& tx, PlayerId player) {
    Statement q = tx.Prepare("SELECT openid FROM wechat_bindings WHERE player_id = ?");
    q.BindAll(player);
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Text(0);
}

// A plain insert: an openid or player that is already bound violates a constraint, which the
// caller must handle.
void WeChatStore::Bind(Transaction& tx, PlayerId player, std::string_view openid, std::int64_t now) {
    tx.Prepare("INSERT INTO wechat_bindings (openid, player_id, bound_at) VALUES (?, ?, ?)")
        .BindAll(openid, player, now)
        .Run();
}

}  // namespace QuizServer
