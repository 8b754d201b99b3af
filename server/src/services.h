#pragma once

#include <filesystem>
#include <string>

#include "server/src/core/clock.h"
#include "server/src/core/settings.h"
#include "server/src/core/time_zone.h"
#include "server/src/rewards/reward_sources.h"
#include "server/src/rewards/reward_tiers.h"
#include "server/src/storage/database.h"

namespace QuizServer {

// What endpoint families are given when the server is assembled. Everything lives as
// long as the server; all members are safe to use from the server's worker threads.
struct Services {
    const Settings& settings;
    Database& database;
    const ServerClock& clock;
    const TimeZone& timeZone;
    RewardSources& rewardSources;
    const RewardTiers& rewardTiers;  // server/data/reward_tiers.json
    // The server's data folder (question bank, tables, static files: server/data).
    std::filesystem::path resourceDir;
    // e.g. "http://127.0.0.1:8787/prod": absolute URLs handed to clients (clips, avatars)
    // start with it. Set once the port is bound, before the first request is served.
    std::string publicBaseUrl;

    std::string StaticUrl(std::string_view relativePath) const {
        return publicBaseUrl + "/static/" + std::string(relativePath);
    }
};

}  // namespace QuizServer
