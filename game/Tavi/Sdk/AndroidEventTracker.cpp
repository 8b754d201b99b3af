/*
 * Passes analytics events to the native SDK manager, each as one guarded call with no queue or
 * state of its own beyond the Java object. Event parameters arrive as ready-made JSON text and are
 * forwarded unchanged. Calls do not check IsEventTrackerReady first; that is left to the caller.
 */
#include "game/Tavi/Sdk/AndroidEventTracker.hpp"

#include "game/Tavi/Sdk/NativeSdkManager.hpp"

namespace Tavi::Sdk {

bool AndroidEventTracker::IsEventTrackerReady() {
    return GuardedNativeCall("isEventTrackerReady", false,
                             [&] { return m_sdkManager.Call<bool>("isEventTrackerReady"); });
}

void AndroidEventTracker::LogFireBaseEvent(const std::string& eventName,
                                           const std::string& jsonKeyValuePaires) {
    GuardedNativeCall("logFireBaseEvent",
                      [&] { m_sdkManager.Call("logFireBaseEvent", eventName, jsonKeyValuePaires); });
}

void AndroidEventTracker::LogAppsFlyerEvent(const std::string& eventName,
                                            const std::string& jsonKeyValuePaires) {
    GuardedNativeCall("logAppsFlyerEvent",
                      [&] { m_sdkManager.Call("logAppsFlyerEvent", eventName, jsonKeyValuePaires); });
}

void AndroidEventTracker::LogGameAnalyticEvent(const std::string& eventName, double value) {
    GuardedNativeCall("logGameAnalyticEvent",
                      [&] { m_sdkManager.Call("logGameAnalyticEvent", eventName, value); });
}

void AndroidEventTracker::LogGameAnalyticGameProgress(ProgressState state, const std::string& world,
                                                      const std::string& stage, const std::string& level,
                                                      int score) {
    GuardedNativeCall("logGameAnalyticGameProgress", [&] {
        // The state crosses as its number, so complete is sent as 2; renumbering ProgressState
        // would change what the native side receives. The int32_t casts match Java's 32-bit int.
        m_sdkManager.Call("logGameAnalyticGameProgress", static_cast<int32_t>(state), world, stage, level,
                          static_cast<int32_t>(score));
    });
}

void AndroidEventTracker::SetGameAnalyticCustomDimension(int i, const std::string& dimension) {
    // The native method begins with "log" where this one begins with "Set"; the label follows the
    // native name.
    GuardedNativeCall("logGameAnalyticCustomDimension", [&] {
        m_sdkManager.Call("logGameAnalyticCustomDimension", static_cast<int32_t>(i), dimension);
    });
}

}  // namespace Tavi::Sdk
