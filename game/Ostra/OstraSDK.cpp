#include "game/Ostra/OstraSDK.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/AuthController.hpp"
#include "game/Ostra/Common.hpp"
#include "game/Ostra/StatsController.hpp"

namespace Ostra {

OstraSDK::OstraSDK() = default;
OstraSDK::~OstraSDK() = default;

void OstraSDK::Awake() {
    Engine::Log::Info("Ostra SDK init -> " + name());
    // The controllers are in place before the channel connects, so that the first
    // report already finds them and the report threads never see the map change.
    ads = std::make_unique<AdsController>(*this);
    stats = std::make_unique<StatsController>(*this);
    auth = std::make_unique<AuthController>(*this);
    common = std::make_unique<Common>(*this);
    mModuleIntents[std::to_string(ModuleName::MODULE_ADS)] = ads.get();
    mModuleIntents[std::to_string(ModuleName::MODULE_STATIS)] = stats.get();
    mModuleIntents[std::to_string(ModuleName::MODULE_AUTH)] = auth.get();
    mModuleIntents[std::to_string(ModuleName::MODULE_TOOL)] = common.get();
    connectionAndroidChannel();
    Engine::DontDestroyOnLoad(sceneObject());
    INSTANCE = this;
}

void OstraSDK::OnDestroy() {
    AndroidChannel::OnDestroy();
    if (INSTANCE.Get() == this) {
        INSTANCE.Reset();
    }
}

std::optional<std::string> OstraSDK::CallAndroid(int moduleName, const Json& record) {
    Json envelope = Json::object();
    envelope["module_name"] = moduleName;
    envelope["module_call_method_data"] = record;
    return CallAndroid(envelope.dump());
}

void OstraSDK::OnReceiveAndroidCall(const std::string& json) {
    try {
        const Json envelope = Engine::ParseJson<Json>(json);
        if (!envelope.is_object() || !envelope.contains("module_name")) {
            throw std::invalid_argument("no module_name");
        }
        const int module = MethodRecord::NumberToInt(envelope.at("module_name"), "module_name");
        const auto it = mModuleIntents.find(std::to_string(module));
        if (it == mModuleIntents.end()) {
            return;  // a module nobody consumes
        }
        if (!envelope.contains("module_call_method_data") ||
            !envelope.at("module_call_method_data").is_object()) {
            throw std::invalid_argument("no module_call_method_data object");
        }
        it->second->Consume(envelope.at("module_call_method_data"));
    } catch (const Json::parse_error& e) {
        // The parser's message quotes the text; the report may carry an authorisation code.
        Engine::Log::Error("[Ostra] a report was dropped: not JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Ostra] a report was dropped: ") + e.what());
    }
}

}  // namespace Ostra
