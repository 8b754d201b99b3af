/*
 * Asks the Java manager class for its instance, with the class lookup inside the guard as well, so
 * that either step may fail without throwing.
 */
#include "game/Tavi/Sdk/NativeSdkManager.hpp"

#include "engine/platform/Java.hpp"

namespace Tavi::Sdk {

Engine::JavaObject GetNativeSdkManager() {
    return GuardedNativeCall("getting the native SDK manager", Engine::JavaObject(), [] {
        return Engine::JavaClass(NativeSdkNames::kManagerClass)
            .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
    });
}

}  // namespace Tavi::Sdk
