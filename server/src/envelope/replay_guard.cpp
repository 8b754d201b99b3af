#include "server/src/envelope/replay_guard.h"

#include <functional>

namespace QuizServer {

bool ReplayGuard::FirstSeen(const std::string& key, std::int64_t t, std::int64_t now) {
    Shard& shard = m_shards[std::hash<std::string>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    // Prune at most once per second of server time per shard.
    if (now != shard.lastPrune) {
        shard.lastPrune = now;
        std::erase_if(shard.seen, [&](const auto& entry) { return entry.second < now - m_window; });
    }
    return shard.seen.emplace(key, t).second;
}

}  // namespace QuizServer
