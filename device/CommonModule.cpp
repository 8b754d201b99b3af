#include "device/CommonModule.hpp"

#include <cmath>
#include <cstdlib>

namespace DeviceHost {

CommonModule::CommonModule(const DeviceProfile& profile, JsonLinesFile& apiErrors)
    : m_profile(profile), m_apiErrors(apiErrors) {
    On("getChannel", [this](const ChannelCall&) { return m_profile.channel; });
    On("getPayPlatform", [this](const ChannelCall&) { return std::to_string(m_profile.payPlatform); });
    On("isInstallApp", [this](const ChannelCall& c) {
        int type = c.Int(0);
        bool installed = (type == kInstallAliPay && m_profile.alipayInstalled) ||
                         (type == kInstallWeChat && m_profile.wechatInstalled);
        return BoolText(installed);
    });
    On("GetEnvironmentVariable", [this](const ChannelCall& c) {
        auto it = m_profile.environment.find(c.String(0));
        return it == m_profile.environment.end() ? std::string() : it->second;
    });
    On("getUserId", [this](const ChannelCall&) { return UserId(); });
    On("setUserId", [this](const ChannelCall& c) {
        std::lock_guard lock(m_mutex);
        m_userId = c.String(0);
        return std::string();
    });
    On("SyncServerTime", [this](const ChannelCall& c) {
        // The game sends the time's decimal text.
        const std::string& text = c.String(0);
        char* end = nullptr;
        double time = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(time)) {
            std::string problem(1, '"');
            problem.append(text, 0, 40);
            problem += "\" is not a time";
            c.Fail(problem);
        }
        std::lock_guard lock(m_mutex);
        m_serverTime = time;
        return std::string();
    });
    On("addApiError", [this](const ChannelCall& c) {
        // The request body may carry the player's token or signed fields, so only its
        // size is kept.
        Json record = Json::object();
        record["time"] = JsonLinesFile::UtcNow();
        record["url"] = c.String(0);
        record["method"] = c.String(1);
        record["body_bytes"] = c.String(2).size();
        record["error"] = c.String(3);
        record["response_code"] = c.Long(4);
        m_apiErrors.Append(record);
        return std::string();
    });
}

std::string CommonModule::UserId() const {
    std::lock_guard lock(m_mutex);
    return m_userId;
}

std::optional<double> CommonModule::ServerTime() const {
    std::lock_guard lock(m_mutex);
    return m_serverTime;
}

}  // namespace DeviceHost
