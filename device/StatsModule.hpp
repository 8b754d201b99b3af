#pragma once

#include "device/ChannelModule.hpp"
#include "device/DeviceProfile.hpp"
#include "device/JsonLinesFile.hpp"

namespace DeviceHost {

// Module 1: every event the game logs becomes one line of analytics.jsonl
// ({"time", "method", "name", "parameters"}); remote configuration, variables and
// the user group come from the profile; push messages go back as "onPushEvent".
class StatsModule final : public ChannelModule {
public:
    StatsModule(const DeviceProfile& profile, JsonLinesFile& analytics, ReportSink sink);

    void SendPush(const std::string& title, const std::string& content) const;
    // The analytics record of one event, shared with the first SDK.
    static void Record(JsonLinesFile& analytics, const std::string& method, const std::string& name,
                       Json parameters);

private:
    const DeviceProfile& m_profile;
    JsonLinesFile& m_analytics;
    ReportSink m_sink;
};

}  // namespace DeviceHost
