/*
 * Builds the records for device, user, time and error-report calls and sends them through the base
 * class's helpers. The helper chosen decides what a caller sees on failure: a fallback text,
 * false, -1 or nothing. The order of values in each record fixes their parameter numbers, so it is
 * part of the agreement with the native side.
 */
#include "game/Ostra/Common.hpp"

#include "engine/core/Log.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace Ostra {
namespace {
using M = Common::MethodName;
}

Common::Common(OstraSDK& sdk) : ChannelController(sdk, OstraSDK::ModuleName::MODULE_TOOL) {}

std::string Common::GetEnvironmentVariable(const std::string& key) const {
    return SendForText(M::GET_ENVIRONMENT_VARIABLE, MethodRecord::Make(M::GET_ENVIRONMENT_VARIABLE, {key}),
                       "");
}

void Common::SyncServerTime(double time) const {
    // The time travels as a JSON string, not a number: 1767000000.5 is sent as "1767000000.5".
    SendOnly(M::SYNC_SERVER_TIME, MethodRecord::Make(M::SYNC_SERVER_TIME, {ChannelText::Decimal(time)}));
}

std::string Common::getChannel() const {
    return SendForText(M::GET_CHANNEL, MethodRecord::Make(M::GET_CHANNEL), "");
}

int32_t Common::getPayPlatform() const {
    return Guarded(M::GET_PAY_PLATFORM, -1, [&] {
        const std::string answer = Send(MethodRecord::Make(M::GET_PAY_PLATFORM)).value_or("");
        // Empty text gives -1 quietly, whereas "abc" makes ParseInt throw, which the guard logs
        // before returning its own -1. A native answer of "-1" looks the same to the caller.
        return answer.empty() ? -1 : ChannelText::ParseInt(answer);
    });
}

std::string Common::isInstallApp(int32_t type) const {
    // The answer is passed on unparsed, so a caller comparing it with "true" must allow for case
    // and blanks; the two bool variants below do so through ParseBoolean.
    return SendForText(M::IS_INSTALL_APP, MethodRecord::Make(M::IS_INSTALL_APP, {type}), "false");
}

bool Common::isInstallAliPay() const {
    return SendForBoolean(M::IS_INSTALL_APP, MethodRecord::Make(M::IS_INSTALL_APP, {InstallType::ALI_PAY}));
}

bool Common::isInstallWechat() const {
    return SendForBoolean(M::IS_INSTALL_APP, MethodRecord::Make(M::IS_INSTALL_APP, {InstallType::WECHAT}));
}

std::string Common::GetUserId() const {
    return SendForText(M::GET_USER_ID, MethodRecord::Make(M::GET_USER_ID), "");
}

void Common::SetUserId(const std::string& userId) const {
    SendOnly(M::SET_USER_ID, MethodRecord::Make(M::SET_USER_ID, {userId}));
}

void Common::LogApiError(const std::string& url, const std::string& erroMsg, int64_t responseCode) {
    Engine::Log::Info("AddApiError : " + url + " : " + erroMsg + " code : " + std::to_string(responseCode));
}

void Common::AddApiError(const std::string& url, const std::string& method, const std::string& body,
                         const std::string& /*response_body*/, const std::string& erroMsg,
                         int64_t responseCode) const {
    LogApiError(url, erroMsg, responseCode);
    // The parameters are numbered without a gap for the unsent response body: erroMsg is
    // method_params3 and responseCode, a JSON number, is method_params4.
    SendOnly(M::ADD_API_ERROR,
             MethodRecord::Make(M::ADD_API_ERROR, {url, method, body, erroMsg, responseCode}));
}

}  // namespace Ostra
