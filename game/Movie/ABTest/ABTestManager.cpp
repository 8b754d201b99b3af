#include "game/Movie/ABTest/ABTestManager.hpp"

#include "game/Ostra/OstraSDK.hpp"
#include "game/Ostra/StatsController.hpp"

namespace Movie::ABTest {
namespace {

// The native SDK's remote configuration; without the SDK channel component (not
// created yet, or a platform without it) the caller's default.
std::string ReadThroughChannel(const std::string& key, const std::string& defValue) {
    const Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get();
    if (sdk == nullptr || !sdk->stats) {
        return defValue;
    }
    return sdk->stats->GetRemoteConfig(key, defValue);
}

}  // namespace

ABTestManager::ABTestManager() : m_remoteConfig(ReadThroughChannel) {}

void ABTestManager::SetRemoteConfigReader(RemoteConfigReader reader) {
    m_remoteConfig = reader ? std::move(reader) : RemoteConfigReader(ReadThroughChannel);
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
