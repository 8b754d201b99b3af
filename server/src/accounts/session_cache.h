#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// Remembers which player a token digest resolved to, so that a request does not need a
// database read for its token. An entry is trusted only while the sessions epoch it was
// read under is still current (every change of sessions bumps the epoch once it is
// committed) and for at most kLifetimeSeconds (changes made to the database by another
// process are seen after that). Sharded; thread-safe.
class SessionCache {
public:
    static constexpr std::int64_t kLifetimeSeconds = 60;
    static constexpr std::size_t kMaxEntriesPerShard = 20000;

    std::optional<PlayerId> Find(const std::string& digest, std::uint64_t epoch, std::int64_t now);
    void Remember(const std::string& digest, PlayerId player, std::uint64_t epoch, std::int64_t now);

private:
    struct Entry {
        PlayerId player;
        std::uint64_t epoch;
        std::int64_t expires;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Entry> entries;
    };
    static constexpr std::size_t kShards = 16;
    std::array<Shard, kShards> m_shards;

    Shard& ShardOf(const std::string& digest);
};

}  // namespace QuizServer
