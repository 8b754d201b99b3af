#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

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
        std::unordered_map<std::string, std::int64_t> seen;  // key -> t
        std::int64_t lastPrune = INT64_MIN;
    };
    static constexpr std::size_t kShards = 16;

    std::int64_t m_window;
    std::array<Shard, kShards> m_shards;
};

}  // namespace QuizServer
