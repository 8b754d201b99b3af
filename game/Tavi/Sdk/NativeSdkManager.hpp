#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/JavaValue.hpp"

namespace Tavi::Sdk {

// The Java names of the first SDK's native side.
struct NativeSdkNames {
    static constexpr const char* kManagerClass = "com.dunmo.sdk.SdkManager";
    static constexpr const char* kAdListener = "com.dunmo.sdk.AdListener";
    static constexpr const char* kMessageListener = "com.dunmo.sdk.MessageListener";
};

// The native SDK manager object the Android managers call: the static
// getInstance(activity) of com.dunmo.sdk.SdkManager; a null object (logged) when the
// native side does not offer it.
Engine::JavaObject GetNativeSdkManager();

// Runs one call into the native side; a failure is logged with the operation's name and
// the fallback is returned, so that a missing or failing native side never reaches the game.
template <class R, class F>
R GuardedNativeCall(const char* operation, R fallback, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Tavi] ") + operation + " failed: " + e.what());
        return fallback;
    }
}

template <class F>
void GuardedNativeCall(const char* operation, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Tavi] ") + operation + " failed: " + e.what());
    }
}

}  // namespace Tavi::Sdk
