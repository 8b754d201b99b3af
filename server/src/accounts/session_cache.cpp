/*
 * Keeps resolved digests in 16 shards, each with its own mutex and map, so lookups in different
 * shards don't wait for each other. A miss sends the caller back to the database, after which it
 * stores the result here.
 */
#include "server/src/accounts/session_cache.h"

#include <functional>

namespace QuizServer {

SessionCache::Shard& SessionCache::ShardOf(const std::string& digest) {
    return m_shards[std::hash<std::string>{}(digest) % kShards];
}

std::optional<PlayerId> SessionCache::Find(const std::string& digest, std::uint64_t epoch, std::int64_t now) {
    Shard& shard = ShardOf(digest);
    std::lock_guard lock(shard.mutex);
    const auto it = shard.entries.find(digest);
    if (it == shard.entries.end()) {
        return std::nullopt;
    }
    // The end is exclusive: an entry stored at 1000 expires at 1060 and is refused at exactly
    // 1060.
    if (it->second.epoch != epoch || it->second.expires <= now) {
        shard.entries.erase(it);
        return std::nullopt;
    }
    return it->second.player;
}

void SessionCache::Remember(const std::string& digest, PlayerId player, std::uint64_t epoch,
                            std::int64_t now) {
    Shard& shard = ShardOf(digest);
    std::lock_guard lock(shard.mutex);
    // The size is checked before the digest is looked up, so refreshing an entry in a full shard
    // also empties it.
    if (shard.entries.size() >= kMaxEntriesPerShard) {
        shard.entries.clear();  // rare; the next requests read their tokens again
    }
    shard.entries[digest] = Entry{player, epoch, now + kLifetimeSeconds};
}

}  // namespace QuizServer
