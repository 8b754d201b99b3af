#pragma once

#include <mutex>
#include <optional>

#include "device/ChannelModule.hpp"
#include "device/DeviceProfile.hpp"
#include "device/JsonLinesFile.hpp"

namespace DeviceHost {

// Module 3: channel, pay platform, installed apps, environment values from the
// profile; the user id and the server time the game hands over; failed HTTP requests
// recorded in api_errors.jsonl.
class CommonModule final : public ChannelModule {
public:
    static constexpr int kInstallAliPay = 1;
    static constexpr int kInstallWeChat = 2;

    CommonModule(const DeviceProfile& profile, JsonLinesFile& apiErrors);

    std::string UserId() const;
    std::optional<double> ServerTime() const;

private:
    const DeviceProfile& m_profile;
    JsonLinesFile& m_apiErrors;
    mutable std::mutex m_mutex;
    std::string m_userId;
    std::optional<double> m_serverTime;
};

}  // namespace DeviceHost
