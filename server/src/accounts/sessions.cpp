#include "server/src/accounts/sessions.h"

#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"
#include "engine/crypto/random.h"

namespace QuizServer {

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
    tx.Prepare("DELETE FROM sessions WHERE player_id = ?").BindAll(player).Run();
    tx.Prepare("INSERT INTO sessions (token_digest, player_id, created_at) VALUES (?, ?, ?)")
        .BindAll(Engine::Crypto::Sha256Hex(token), player, now)
        .Run();
    return token;
}

std::optional<PlayerId> Sessions::Resolve(Transaction& tx, std::string_view token) {
    if (token.empty() || token.size() > 128) {
        return std::nullopt;
    }
    Statement q = tx.Prepare(
        "SELECT s.player_id FROM sessions s JOIN players p ON p.id = s.player_id"
        " WHERE s.token_digest = ?"
        " AND NOT EXISTS (SELECT 1 FROM blocked_devices b WHERE b.device_id = p.device_id)");
    q.BindAll(Engine::Crypto::Sha256Hex(token));
    if (!q.Step()) {
        return std::nullopt;
    }
    return q.Int(0);
}

}  // namespace QuizServer
