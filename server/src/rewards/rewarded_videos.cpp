#include "server/src/rewards/rewarded_videos.h"

namespace QuizServer {

void RewardedVideos::AddMigrations(MigrationList& migrations) {
    migrations.Add("rewards.002.rewarded_videos",
                   "CREATE TABLE rewarded_videos ("
                   " id INTEGER PRIMARY KEY,"
                   " player_id INTEGER NOT NULL REFERENCES players(id),"
                   " day INTEGER NOT NULL,"
                   " type INTEGER NOT NULL,"
                   " created_at INTEGER NOT NULL);"
                   "CREATE INDEX rewarded_videos_day ON rewarded_videos(player_id, day);");
}

void RewardedVideos::Record(Transaction& tx, PlayerId player, std::int64_t day, int type, std::int64_t now) {
    tx.Prepare("INSERT INTO rewarded_videos (player_id, day, type, created_at) VALUES (?, ?, ?, ?)")
        .BindAll(player, day, type, now)
        .Run();
}

std::int64_t RewardedVideos::CountOnDay(Transaction& tx, PlayerId player, std::int64_t day) {
    Statement q = tx.Prepare("SELECT COUNT(*) FROM rewarded_videos WHERE player_id = ? AND day = ?");
    q.BindAll(player, day);
    q.Step();
    return q.Int(0);
}

}  // namespace QuizServer
