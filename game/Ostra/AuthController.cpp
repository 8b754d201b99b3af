/*
 * Sends authorisation requests and turns three differently laid out reports into one AuthMessage
 * form for authResultCallback. A report with another method name is ignored, and a missing or
 * wrongly typed parameter throws before the callback is invoked.
 */
#include "game/Ostra/AuthController.hpp"

#include "game/Ostra/OstraSDK.hpp"

namespace Ostra {

AuthController::AuthController(OstraSDK& sdk) : ChannelController(sdk, OstraSDK::ModuleName::MODULE_AUTH) {}

void AuthController::auth(int32_t type, const std::string& auth_str, const std::string& auth_tag) const {
    SendOnly(AUTH, MethodRecord::Make(AUTH, {type, auth_str, auth_tag}));
}

void AuthController::Consume(const Json& methodRecord) {
    const std::string method = MethodRecord::Name(methodRecord);
    if (method == "authResult") {
        authResultCallback.Invoke(
            AuthMessage(AuthStatus::AUTH_SUCCESS, MethodRecord::StringAt(methodRecord, 0),
                        MethodRecord::StringAt(methodRecord, 1), MethodRecord::StringAt(methodRecord, 2)));
    } else if (method == "authError") {
        // The report carries status, message, tag, but the failure constructor takes the tag
        // before the message, hence index 2 before index 1.
        authResultCallback.Invoke(AuthMessage(MethodRecord::IntAt(methodRecord, 0),
                                              MethodRecord::StringAt(methodRecord, 2),
                                              MethodRecord::StringAt(methodRecord, 1)));
    } else if (method == "authWeChatResult") {
        const std::string code = MethodRecord::StringAt(methodRecord, 1);
        const std::string errorMessage = MethodRecord::StringAt(methodRecord, 2);
        const std::string tag = MethodRecord::StringAt(methodRecord, 3);
        // An empty code alone marks failure. All three texts are read beforehand, so even a
        // success must carry a string as its message, which is then dropped in favour of "OK".
        if (code.empty()) {
            authResultCallback.Invoke(AuthMessage(AuthStatus::WECHAT_ERR, tag, errorMessage));
        } else {
            authResultCallback.Invoke(AuthMessage(AuthStatus::AUTH_SUCCESS, code, "OK", tag));
        }
    }
}

}  // namespace Ostra
