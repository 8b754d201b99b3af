#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/OrlinFramework/CSharpSingleton.hpp"

namespace Movie::SDK::Ads {

// The ad timing settings (seconds or levels). The defaults hold until a fetched game
// configuration is applied (UILoading::InitConfig copies its `ad_config`).
class AdsConfig : public OrlinFramework::CSharpSingleton<AdsConfig> {
public:
    AdsConfig() = default;

    // Least seconds since the last interstitial or rewarded video before an interstitial.
    int32_t PublicAdCdTime = 0;
    // Least seconds since the last interstitial before another.
    int32_t InterAdCdTime = 0;
    // Carried, not consulted.
    int32_t InterAdStartLevel = 3;
    int32_t BannerAdRefreshTime = 30;
    int32_t BannerAdStartLevel = 1;
    std::vector<std::string> Rv_placement{"ad_get_tools", "ad_random_hongbao", "ad_level_complete_hongbao"};
    std::vector<std::string> Ins_placement{"ad_level_complete_video", "ad_rvundone_video"};
    std::vector<std::string> Native_placement{"ad_native_me_info", "ad_native_hongbao_open"};
};

}  // namespace Movie::SDK::Ads
