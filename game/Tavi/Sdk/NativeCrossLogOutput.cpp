/*
 * Passes error messages on to three analytics trackers by way of SdkManager, moving to the main
 * thread first when needed. A thread-local flag keeps an error logged during sending from starting
 * another round.
 */
#include "game/Tavi/Sdk/NativeCrossLogOutput.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"

namespace Tavi::Sdk {
namespace {

// A tracker that fails logs an error, which comes back here: it is not sent again.
thread_local bool t_sending = false;

}  // namespace

void NativeCrossLogOutput::Log(const LogData& data) {
    if (data.Level <= TaviLogLevel::ASSERT) {
        return;
    }
    if (Engine::MainThread::IsMainThread()) {
        Send(data);
    } else {
        // Captured by copy, because the caller's message may be gone when the posted call runs.
        Engine::MainThread::Post([data] { Send(data); });
    }
}

void NativeCrossLogOutput::Send(const LogData& data) {
    SdkManager* manager = SdkManager::getInstance();
    if (manager == nullptr || t_sending) {
        return;
    }
    t_sending = true;
    // Resets the flag on exceptions too; json.dump, for one, throws on invalid UTF-8, and later
    // errors would otherwise be dropped.
    struct Leave {
        ~Leave() { t_sending = false; }
    } leave;
    nlohmann::ordered_json json;
    json["log"] = data.Log;
    json["track"] = data.Track;
    const std::string text = json.dump();
    manager->LogGameAnalyticEvent("LogError:" + data.Log, 0);
    manager->LogFireBaseEvent("LogError", text);
    manager->LogAppsFlyerEvent("LogError", text);
}

}  // namespace Tavi::Sdk
