#pragma once

#include "device/ChannelModule.hpp"
#include "device/DeviceProfile.hpp"
#include "device/Scheduler.hpp"

namespace DeviceHost {

// Module 2: authorisation. WeChat answers after the profile's delay with a code
// "wx-<openid>-<nonce>" (the nonce of the signed request, so the game server can
// tie the code to the request it signed), or refuses, errs or stays silent by
// profile. Alipay is not implemented and says so.
class AuthModule final : public ChannelModule {
public:
    static constexpr int kAuthAli = 0;
    static constexpr int kAuthWeChat = 1;

    AuthModule(const DeviceProfile& profile, Scheduler& scheduler, ReportSink sink);

    // The nonce of a signed request ("...nonce=<32 lower-case hex>&..."), or "".
    static std::string NonceOf(const std::string& signedRequest);

private:
    void AnswerWeChat(const std::string& signedRequest, const std::string& tag);
    void Later(double seconds, std::string method, std::vector<Json> params);

    const DeviceProfile& m_profile;
    Scheduler& m_scheduler;
    ReportSink m_sink;
};

}  // namespace DeviceHost
