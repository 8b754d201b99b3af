#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace QuizServer {

// How many refused envelopes one peer (remote address) may send per window. A peer past
// its budget is refused before its envelope is opened until the window ends, so that
// trying envelope after envelope (to learn something from the refusals) costs time.
struct FailureBudgetOptions {
    std::uint32_t failures = 40;
    std::int64_t windowSeconds = 60;
};

// Thread-safe. Times are the server clock's seconds.
class PeerFailureBudget {
public:
    explicit PeerFailureBudget(FailureBudgetOptions options) : m_options(options) {}

    // False when the peer has used up its budget for the current window.
    bool Allows(const std::string& peer, std::int64_t now);
    void RecordFailure(const std::string& peer, std::int64_t now);

private:
    struct Window {
        std::int64_t start = 0;
        std::uint32_t failures = 0;
    };
    // Forgets windows that have ended, when the table has grown.
    void PruneLocked(std::int64_t now);

    static constexpr std::size_t kPruneAbove = 4096;
    FailureBudgetOptions m_options;
    std::mutex m_mutex;
    std::unordered_map<std::string, Window> m_peers;
};

}  // namespace QuizServer
