#include "game/Movie/ABTest/ABTestManager.hpp"

namespace Movie::ABTest {
namespace {

// The answer of a remote configuration that cannot be reached: the caller's default.
std::string DefaultOnly(const std::string& /*key*/, const std::string& defValue) {
    return defValue;
}

}  // namespace

// FIXME: read through StatsController::GetRemoteConfig once the SDK channel controller
// exists; until then the loading page gets the defaults, as with no remote configuration.
ABTestManager::ABTestManager() : m_remoteConfig(DefaultOnly) {}

void ABTestManager::SetRemoteConfigReader(RemoteConfigReader reader) {
    m_remoteConfig = reader ? std::move(reader) : RemoteConfigReader(DefaultOnly);
}

void ABTestManager::InitData() {
    rankShow = m_remoteConfig("rank_show", "2");
    adType = m_remoteConfig("ad_type", "1");
    passAdType = m_remoteConfig("compulsive_ad", "1");
}

bool ABTestManager::ABTest(const std::string& type) const {
    if (type == RANK_SHOW) {
        return rankShow == "2";  // the leaderboard is shown
    }
    if (type == AD_TYPE) {
        return adType == "1";  // forced ads are rewarded videos, not interstitials
    }
    if (type == PASS_AD_TYPE) {
        return passAdType == "2";  // forced ads count finished levels, not question numbers
    }
    return false;
}

}  // namespace Movie::ABTest
