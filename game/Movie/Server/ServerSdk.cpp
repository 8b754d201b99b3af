/*
 * Forwards two requests to the Ostra SDK singleton, looking it up afresh on each call. A missing
 * SDK makes SetUserId do nothing but makes AuthWechat throw, so its caller has to handle that.
 */
#include "game/Movie/Server/ServerSdk.hpp"

#include <stdexcept>

#include "game/Ostra/AuthController.hpp"
#include "game/Ostra/Common.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace Movie::Server {

void ServerSdk::SetUserId(const std::string& uid) {
    if (Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get(); sdk != nullptr && sdk->common) {
        sdk->common->SetUserId(uid);
    }
}

Engine::Connection ServerSdk::AuthWechat(const std::string& sign,
                                         std::function<void(const Ostra::AuthMessage&)> onResult) {
    Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get();
    if (sdk == nullptr || !sdk->auth) {
        throw std::runtime_error("the SDK channel is not there for the WeChat authorisation");
    }
    // The callback is registered before the request starts, so a result reported while authWechat
    // is still running is not missed.
    Engine::Connection connection = sdk->auth->authResultCallback.Add(std::move(onResult));
    sdk->auth->authWechat(sign, "");
    return connection;
}

}  // namespace Movie::Server
