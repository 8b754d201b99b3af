/*
 * Decides under a shard's lock whether a key is new, after dropping expired ones. Both containers
 * must hold the same keys: one answers, the other finds what to drop.
 */
#include "server/src/envelope/replay_guard.h"

#include <functional>

namespace QuizServer {

bool ReplayGuard::FirstSeen(const std::string& key, std::int64_t t, std::int64_t now) {
    // Equal keys always share a shard, so a repeat meets its first copy.
    Shard& shard = m_shards[std::hash<std::string>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    // Only timestamps that left the window are visited, each once.
    for (auto it = shard.byTimestamp.begin(); it != shard.byTimestamp.end() && it->first < now - m_window;) {
        for (const std::string& old : it->second) {
            shard.seen.erase(old);
        }
        it = shard.byTimestamp.erase(it);
    }
    if (!shard.seen.insert(key).second) {
        return false;
    }
    shard.byTimestamp[t].push_back(key);
    return true;
}

}  // namespace QuizServer
