/*
 * Serves the game's logging, configuration and push calls. The constructor registers a handler per
 * method name with On; the logging handlers go through Record, which appends one JSON object to
 * the analytics file, while the lookups read the profile and answer with a string. Profile and
 * analytics file are held by reference, so both must outlive the module.
 */
#include "device/StatsModule.hpp"

namespace DeviceHost {
namespace {
std::string Lookup(const std::map<std::string, std::string>& values, const std::string& key,
                   const std::string& fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}
}  // namespace

void StatsModule::Record(JsonLinesFile& analytics, const std::string& method, const std::string& name,
                         Json parameters) {
    Json record = Json::object();
    record["time"] = JsonLinesFile::UtcNow();
    record["method"] = method;
    record["name"] = name;
    record["parameters"] = std::move(parameters);
    analytics.Append(record);
}

StatsModule::StatsModule(const DeviceProfile& profile, JsonLinesFile& analytics, ReportSink sink)
    : m_profile(profile), m_analytics(analytics), m_sink(std::move(sink)) {
    // Every logging method: the event name first, then whatever the game attached.
    for (const char* method : {"logEvent", "logAFEvent", "logUMEvent", "logGADesignEvent", "logInAppEvent"}) {
        std::string name = method;
        // The lambda takes its own copy of name, because the handler runs after the loop has
        // ended. Argument 0 is the event name, so parameters start at 1: a call with three
        // arguments records two parameters.
        On(name, [this, name](const ChannelCall& c) {
            Json parameters = Json::array();
            for (size_t i = 1; i < c.Count(); ++i) {
                parameters.push_back(c.Value(i));
            }
            Record(m_analytics, name, c.String(0), std::move(parameters));
            return std::string();
        });
    }
    On("logAsCashOutUser", [this](const ChannelCall&) {
        Record(m_analytics, "logAsCashOutUser", "", Json::array());
        return std::string();
    });

    On("getUserGroup", [this](const ChannelCall&) { return m_profile.userGroup; });
    On("getRemoteConfig", [this](const ChannelCall& c) {
        if (c.Count() == 0) {  // the whole configuration
            return Json(m_profile.remoteConfig).dump();
        }
        // A missing key without a second argument gives an empty string.
        return Lookup(m_profile.remoteConfig, c.String(0), c.Count() > 1 ? c.String(1) : std::string());
    });
    On("getVariable", [this](const ChannelCall& c) {
        const std::string& key = c.String(0);
        std::string fallback = c.Count() > 1 ? c.String(1) : std::string();
        // A value set in the profile wins; without one the device's id is returned and the
        // caller's fallback is not used.
        if (key == "ostra_key_android_id" && !m_profile.variables.count(key)) {
            return m_profile.androidId;
        }
        return Lookup(m_profile.variables, key, fallback);
    });
}

void StatsModule::SendPush(const std::string& title, const std::string& content) const {
    m_sink(kModuleStats, "onPushEvent", {title, content});
}

}  // namespace DeviceHost
