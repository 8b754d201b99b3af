/*
 * Sends events through an SDK manager to its AppsFlyer, analytics and Firebase calls. Every
 * sending route gets the manager from Ready, so presence and tracker readiness are checked again
 * for each event.
 */
#include "game/SDKBridge/Event/TaviEventSDKBridge.hpp"

#include "game/Tavi/Sdk/SdkManager.hpp"

namespace SDKBridge::Event {

TaviEventSDKBridge::TaviEventSDKBridge() : TaviEventSDKBridge(Tavi::Sdk::SdkManager::getInstance()) {}

TaviEventSDKBridge::TaviEventSDKBridge(Tavi::Sdk::SdkManager* sdkManager) : m_SdkManager(sdkManager) {}

Tavi::Sdk::SdkManager* TaviEventSDKBridge::Ready() const {
    Tavi::Sdk::SdkManager* manager = m_SdkManager.Get();
    return manager != nullptr && manager->IsEventTrackerReady() ? manager : nullptr;
}

// ToJson gives empty text for an absent argument, so "{}" stands in to keep the parameter valid
// JSON.
std::string TaviEventSDKBridge::JsonOrEmptyObject(const EventArg& obj) {
    return obj.IsAbsent() ? std::string("{}") : obj.ToJson();
}

void TaviEventSDKBridge::LogAllPlatformEvent(const std::string& key, const EventArg& obj) {
    // Each route below checks again for itself, so this test only skips the three calls early.
    if (Ready() == nullptr) {
        return;
    }
    LogAFEvent(key, obj);
    LogGAEvent(key, obj);
    LogFBEvent(key, obj);
}

void TaviEventSDKBridge::LogAFEvent(const std::string& key, const EventArg& obj) {
    if (Tavi::Sdk::SdkManager* manager = Ready()) {
        manager->LogAppsFlyerEvent(key, JsonOrEmptyObject(obj));
    }
}

void TaviEventSDKBridge::LogGAEvent(const std::string& key, const EventArg& obj) {
    Tavi::Sdk::SdkManager* manager = Ready();
    if (manager == nullptr) {
        return;
    }
    // The number types are tested one by one because As does not convert between them. A label,
    // map or record matches none, so under All it reaches AppsFlyer and Firebase but not this
    // route.
    if (obj.IsAbsent()) {
        manager->LogGameAnalyticEvent(key, 0);
    } else if (const float* f = obj.As<float>()) {
        manager->LogGameAnalyticEvent(key, *f);
    } else if (const int* i = obj.As<int>()) {
        manager->LogGameAnalyticEvent(key, *i);
    } else if (const double* d = obj.As<double>()) {
        manager->LogGameAnalyticEvent(key, *d);
    }
}

void TaviEventSDKBridge::LogFBEvent(const std::string& key, const EventArg& obj) {
    if (Tavi::Sdk::SdkManager* manager = Ready()) {
        manager->LogFireBaseEvent(key, JsonOrEmptyObject(obj));
    }
}

// The override is still needed, since the base declares this route pure virtual.
void TaviEventSDKBridge::LogUMEvent(const std::string& /*key*/, const EventArg& /*obj*/) {}

}  // namespace SDKBridge::Event
