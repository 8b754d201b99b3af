#include "game/Movie/Server/ServerSdk.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "game/Ostra/AuthController.hpp"
#include "game/Ostra/Common.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/Ostra/StatsController.hpp"

namespace Movie::Server {

void ServerSdk::TraceEvent(const std::string& eventName) {
    // FIXME: EventAnalysisUtil::TraceVEvent(eventName, none, EventPlatform::All) once the
    // event bridge is in; this is what it does for the SDK channel without a record.
    Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get();
    if (sdk != nullptr && sdk->stats && Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        sdk->stats->LogEvent(eventName, std::string());
        return;
    }
    Engine::Log::Info("log event: " + eventName + " param: ");
}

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
    Engine::Connection connection = sdk->auth->authResultCallback.Add(std::move(onResult));
    sdk->auth->authWechat(sign, "");
    return connection;
}

}  // namespace Movie::Server
