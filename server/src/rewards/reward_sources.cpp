#include "server/src/rewards/reward_sources.h"

#include <stdexcept>

namespace QuizServer {

void RewardSources::Register(int source, std::string ledgerReason, RewardSourcePolicy policy) {
    if (!policy) {
        throw std::invalid_argument("reward source " + std::to_string(source) + " has no policy");
    }
    if (!m_sources.emplace(source, RewardSource{std::move(ledgerReason), std::move(policy)}).second) {
        throw std::invalid_argument("reward source registered twice: " + std::to_string(source));
    }
}

const RewardSource* RewardSources::Find(int source) const {
    const auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : &it->second;
}

}  // namespace QuizServer
