/*
 * Reads and writes the rows of players and blocked devices. Each method works inside the caller's
 * transaction, so several calls, such as the block check, lookup and insert of a login, take
 * effect together. Both finders share one column list and one row reader.
 */
#include "server/src/accounts/account_store.h"

#include "server/src/accounts/sessions.h"

namespace QuizServer {

namespace {

// ReadRow reads these columns by position, so a change of order or a new column must be made in
// both places. The trailing space separates the table name from the WHERE that is appended.
constexpr const char* kColumns =
    "SELECT id, device_id, account_type, nick_name, avatar, cash, coin, first_login, android_id FROM "
    "players ";

PlayerRecord ReadRow(const Statement& q) {
    PlayerRecord r;
    r.id = q.Int(0);
    r.deviceId = q.Text(1);
    r.accountType = static_cast<int>(q.Int(2));
    r.nickName = q.Text(3);
    r.avatar = q.Text(4);
    r.cash = q.Int(5);
    r.coin = q.Int(6);
    r.firstLogin = q.Int(7);
    r.androidId = q.Text(8);
    return r;
}

}  // namespace

void AccountStore::AddMigrations(MigrationList& migrations) {
    // The CHECKs make the database reject an update that would take cash or coin below zero.
    // blocked_devices doesn't refer to players, so a device can be blocked before its first login.
    migrations.Add("accounts.001.players",
                   "CREATE TABLE players ("
                   " id INTEGER PRIMARY KEY,"
                   " device_id TEXT NOT NULL UNIQUE,"
                   " account_type INTEGER NOT NULL DEFAULT 0,"
                   " nick_name TEXT NOT NULL DEFAULT '',"
                   " avatar TEXT NOT NULL DEFAULT '',"
                   " cash INTEGER NOT NULL DEFAULT 0 CHECK (cash >= 0),"
                   " coin INTEGER NOT NULL DEFAULT 0 CHECK (coin >= 0),"
                   " first_login INTEGER NOT NULL,"
                   " android_id TEXT NOT NULL DEFAULT '');"
                   "CREATE TABLE blocked_devices (device_id TEXT PRIMARY KEY);");
}

std::optional<PlayerRecord> AccountStore::Find(Transaction& tx, PlayerId player) {
    Statement q = tx.Prepare(std::string(kColumns) + "WHERE id = ?");
    q.BindAll(player);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadRow(q);
}

std::optional<PlayerRecord> AccountStore::FindByDevice(Transaction& tx, std::string_view deviceId) {
    Statement q = tx.Prepare(std::string(kColumns) + "WHERE device_id = ?");
    q.BindAll(deviceId);
    if (!q.Step()) {
        return std::nullopt;
    }
    return ReadRow(q);
}

PlayerId AccountStore::Create(Transaction& tx, std::string_view deviceId, std::int64_t now) {
    // The columns not named here take their table defaults, and the id comes from the database.
    // device_id is UNIQUE, so a second insert for the same device fails: look it up with
    // FindByDevice first.
    Statement q = tx.Prepare("INSERT INTO players (device_id, first_login) VALUES (?, ?) RETURNING id");
    // One step runs the insert and stops on the returned row, from which the id is read.
    q.BindAll(deviceId, now).Step();
    return q.Int(0);
}

bool AccountStore::IsDeviceBlocked(Transaction& tx, std::string_view deviceId) {
    Statement q = tx.Prepare("SELECT 1 FROM blocked_devices WHERE device_id = ?");
    q.BindAll(deviceId);
    return q.Step();
}

void AccountStore::SetDeviceBlocked(Transaction& tx, std::string_view deviceId, bool blocked) {
    if (blocked) {
        // Blocking a device twice is no error, and the sessions are revoked again each time.
        tx.Prepare("INSERT INTO blocked_devices (device_id) VALUES (?) ON CONFLICT DO NOTHING")
            .BindAll(deviceId)
            .Run();
        Sessions::RevokeDevice(tx, deviceId);
    } else {
        // Unblocking only removes the entry; sessions ended by the block don't come back and the
        // device has to log in again.
        tx.Prepare("DELETE FROM blocked_devices WHERE device_id = ?").BindAll(deviceId).Run();
    }
}

void AccountStore::SetAndroidId(Transaction& tx, PlayerId player, std::string_view androidId) {
    // The last condition skips the write when the value is unchanged. It works for rows without an
    // android_id too, because the column holds '' and not NULL, which <> would never match.
    tx.Prepare("UPDATE players SET android_id = ? WHERE id = ? AND android_id <> ?")
        .BindAll(androidId, player, androidId)
        .Run();
}

void AccountStore::SetProfile(Transaction& tx, PlayerId player, int accountType, std::string_view nickName,
                              std::string_view avatar) {
    // The player is bound last, to match the WHERE at the end. An unknown id changes no row.
    tx.Prepare("UPDATE players SET account_type = ?, nick_name = ?, avatar = ? WHERE id = ?")
        .BindAll(accountType, nickName, avatar, player)
        .Run();
}

}  // namespace QuizServer
