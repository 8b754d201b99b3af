#include "device/AuthModule.hpp"

#include <algorithm>

namespace DeviceHost {
namespace {
constexpr int kSdkError = 99;
constexpr int kNotImplemented = 100;
constexpr int kSuccess = 200;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
}  // namespace

AuthModule::AuthModule(const DeviceProfile& profile, Scheduler& scheduler, ReportSink sink)
    : m_profile(profile), m_scheduler(scheduler), m_sink(std::move(sink)) {
    On("auth", [this](const ChannelCall& c) {
        int type = c.Int(0);
        const std::string& request = c.String(1);
        std::string tag = c.Count() > 2 ? c.String(2) : std::string();
        if (type == kAuthWeChat) {
            AnswerWeChat(request, tag);
        } else if (type == kAuthAli) {
            Later(m_profile.authDelay, "authError", {kNotImplemented, "not implemented", tag});
        } else {
            Later(m_profile.authDelay, "authError",
                  {kSdkError, "unknown authorisation type " + std::to_string(type), tag});
        }
        return std::string();
    });
}

std::string AuthModule::NonceOf(const std::string& signedRequest) {
    size_t at = 0;
    while ((at = signedRequest.find("nonce=", at)) != std::string::npos) {
        bool startsField = at == 0 || signedRequest[at - 1] == '&' || signedRequest[at - 1] == '?';
        size_t begin = at + 6;
        size_t end = signedRequest.find('&', begin);
        std::string nonce =
            signedRequest.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (startsField && nonce.size() == 32 && std::all_of(nonce.begin(), nonce.end(), IsLowerHex)) {
            return nonce;
        }
        at = begin;
    }
    return "";
}

void AuthModule::AnswerWeChat(const std::string& signedRequest, const std::string& tag) {
    const WeChatProfile& wx = m_profile.wechat;
    std::string nonce = NonceOf(signedRequest);
    if (wx.outcome == AuthOutcome::Silent) {
        return;  // the player left the WeChat app without coming back
    }
    if (wx.outcome == AuthOutcome::Error) {
        Later(wx.delay, "authError", {wx.errorStatus, wx.errorMessage, tag});
        return;
    }
    if (wx.outcome == AuthOutcome::Refuse || nonce.empty()) {
        std::string message = nonce.empty() ? "the authorisation request is not signed" : wx.errorMessage;
        Later(wx.delay, "authWeChatResult", {wx.errorStatus, "", message, tag});
        return;
    }
    std::string code = "wx-" + wx.openid + "-" + nonce;
    if (wx.report == "authResult") {
        Later(wx.delay, "authResult", {code, "OK", tag});
    } else {
        Later(wx.delay, "authWeChatResult", {kSuccess, code, "", tag});
    }
}

void AuthModule::Later(double seconds, std::string method, std::vector<Json> params) {
    m_scheduler.After(seconds, "auth", [this, method = std::move(method), params = std::move(params)] {
        m_sink(kModuleAuth, method, params);
    });
}

}  // namespace DeviceHost
