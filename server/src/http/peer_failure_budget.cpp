/*
 * Counts refused envelopes per peer in fixed windows, each starting at a failure, with one mutex
 * over the table.
 */
#include "server/src/http/peer_failure_budget.h"

namespace QuizServer {

bool PeerFailureBudget::Allows(const std::string& peer, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    const auto it = m_peers.find(peer);
    if (it == m_peers.end() || now - it->second.start >= m_options.windowSeconds) {
        return true;
    }
    return it->second.failures < m_options.failures;
}

void PeerFailureBudget::RecordFailure(const std::string& peer, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    if (m_peers.size() > kPruneAbove) {
        PruneLocked(now);
    }
    Window& window = m_peers[peer];
    // A new entry has zero failures and starts its window here, like one that has ended: with 60
    // seconds and a start of 100, a failure at 160 opens a new window.
    if (window.failures == 0 || now - window.start >= m_options.windowSeconds) {
        window = Window{now, 0};
    }
    ++window.failures;
}

void PeerFailureBudget::PruneLocked(std::int64_t now) {
    std::erase_if(m_peers,
                  [&](const auto& entry) { return now - entry.second.start >= m_options.windowSeconds; });
}

}  // namespace QuizServer
