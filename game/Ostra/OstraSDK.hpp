#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.hpp"
#include "game/Ostra/AndroidChannel.hpp"
#include "game/Ostra/MethodRecord.hpp"

namespace Ostra {

class ChannelIntent;
class AdsController;
class StatsController;
class AuthController;
class Common;

// The scene component that owns the channel to the in-house native SDK and routes the
// reports to the module controllers. One exists for the whole run; it keeps its scene
// object alive across scene loads.
class OstraSDK final : public AndroidChannel {
public:
    struct ModuleName {
        static constexpr int MODULE_ADS = 0;
        static constexpr int MODULE_STATIS = 1;
        static constexpr int MODULE_AUTH = 2;
        static constexpr int MODULE_TOOL = 3;
    };

    // The running component (main thread).
    static inline Engine::Ref<OstraSDK> INSTANCE;

    OstraSDK();
    ~OstraSDK() override;

    // Sends {"module_name": module, "module_call_method_data": record} and returns the
    // helper's answer (none off Android or without a helper). Throws what the Java call
    // throws; the controllers guard it.
    using AndroidChannel::CallAndroid;
    std::optional<std::string> CallAndroid(int moduleName, const Json& record);

    // One report of the native side, on its thread: handed to the controller of its
    // module; unknown modules are ignored, and an error is logged with the report dropped.
    void OnReceiveAndroidCall(const std::string& json) override;

    // The module number as decimal text -> the controller of that module's reports.
    // Filled before the channel is connected and never changed afterwards, so report
    // threads read it without a lock.
    std::map<std::string, ChannelIntent*> mModuleIntents;
    std::unique_ptr<AdsController> ads;
    std::unique_ptr<StatsController> stats;
    std::unique_ptr<AuthController> auth;
    std::unique_ptr<Common> common;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Ostra
