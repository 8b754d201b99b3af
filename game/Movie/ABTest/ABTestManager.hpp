#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/OrlinFramework/CSharpSingleton.hpp"

namespace Movie::ABTest {

// The three remotely configured switches, read once per start, and the yes/no
// questions the screens ask about them. Every answer is false until InitData ran.
class ABTestManager : public OrlinFramework::CSharpSingleton<ABTestManager> {
public:
    static constexpr const char* RANK_SHOW = "RANK_SHOW";
    static constexpr const char* AD_TYPE = "AD_TYPE";
    static constexpr const char* PASS_AD_TYPE = "PASS_AD_TYPE";

    // Reads a remote configuration value by key, answering the given default when
    // the remote configuration has no value for it.
    using RemoteConfigReader =
        std::function<std::string(const std::string& key, const std::string& defValue)>;

    ABTestManager();

    // Reads the three switches (keys "rank_show", "ad_type", "compulsive_ad").
    void InitData();
    bool ABTest(const std::string& type) const;

    // Where InitData reads from; by default (and for an empty reader) the native SDK's
    // remote configuration through StatsController::GetRemoteConfig.
    void SetRemoteConfigReader(RemoteConfigReader reader);

    std::optional<std::string> rankShow;
    std::optional<std::string> adType;
    std::optional<std::string> passAdType;

private:
    RemoteConfigReader m_remoteConfig;
};

}  // namespace Movie::ABTest
