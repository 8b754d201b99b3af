#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace QuizServer {

// Remembers the envelopes seen inside the timestamp window so that a resent envelope is
// refused. Entries are keyed by the envelope's replay key and dropped once their
// timestamp has left the window (such an envelope is refused as stale anyway).
// Sharded so that the server's workers rarely wait on each other.
class ReplayGuard {
public:
    explicit ReplayGuard(std::int64_t windowSeconds) : m_window(windowSeconds) {}

    // True when the key is new (and records it); false for a replay.
    bool FirstSeen(const std::string& key, std::int64_t t, std::int64_t now);

private:
    struct Shard {
        std::mutex mutex;
        std::unordered_set<std::string> seen;
        std::map<std::int64_t, std::vector<std::string>> byTimestamp;  // for dropping old keys
    };
    static constexpr std::size_t kShards = 16;

    std::int64_t m_window;
    std::array<Shard, kShards> m_shards;
};

}  // namespace QuizServer
