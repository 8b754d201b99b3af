#pragma once

#include <memory>

#include "engine/platform/JavaInstance.hpp"
#include "engine/platform/JavaValue.hpp"

namespace DeviceHost {

inline constexpr const char* kActivityClass = "com.moviequiz.game.GameActivity";
inline constexpr const char* kContentResolverClass = "android.content.ContentResolver";
inline constexpr const char* kSettingsSecureClass = "android.provider.Settings$Secure";

// The app's activity: getContentResolver() and getPackageName().
Engine::JavaObject MakeActivity();
// android.provider.Settings$Secure: getString(resolver, name) answers "android_id"
// with the installed device's id and every other name with null.
std::shared_ptr<Engine::JavaHostClass> MakeSettingsSecureClass();

}  // namespace DeviceHost
