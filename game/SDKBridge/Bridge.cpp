/*
 * Sets up one ads bridge and one event bridge, then passes calls straight through to them.
 * OnSingletonAwake has to run before the other methods, because both pointers start out null and
 * are used without a check. Ad calls, listener registration and Update share the same ads bridge,
 * while events go to the event bridge in the same call, with no queue in this class.
 */
#include "game/SDKBridge/Bridge.hpp"

#include "engine/platform/Application.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/SDKBridge/Ads/DefaultAdsBridge.hpp"
#include "game/SDKBridge/Ads/OstraAdsSDKBridge.hpp"
#include "game/SDKBridge/Event/DefaultEventBridge.hpp"
#include "game/SDKBridge/Event/OstraEventSDKBridge.hpp"

namespace SDKBridge {

void Bridge::OnSingletonAwake() {
    // The platform is read at run time, so both sets of bridges are compiled into every build.
    const Engine::RuntimePlatform platform = Engine::Application::platform();
    if (platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhonePlayer) {
        // The component must exist first, since the ads bridge subscribes to it in its
        // constructor. The event bridge is given nothing because it looks up the running channel
        // at each event.
        Ostra::OstraSDK* sdk = sceneObject()->AddComponent<Ostra::OstraSDK>();
        m_AdsBridge = std::make_unique<Ads::OstraAdsSDKBridge>(sdk);
        m_EventBridge = std::make_unique<Event::OstraEventSDKBridge>();
    } else {
        CreateDefaultBridge();
    }
}

// Both pointers are filled together, so the forwarding methods find a bridge on these platforms
// too.
void Bridge::CreateDefaultBridge() {
    m_AdsBridge = std::make_unique<Ads::DefaultAdsBridge>();
    m_EventBridge = std::make_unique<Event::DefaultEventBridge>();
}

// Without this call each frame, ad reports would stay queued and their listeners would hear
// nothing.
void Bridge::Update() {
    m_AdsBridge->Update();
}

void Bridge::LoadAd(const std::string& placement, Ads::BridgeAdType adType,
                    const std::optional<Ads::AdSettings>& settings) {
    m_AdsBridge->LoadAds(placement, adType, settings);
}

bool Bridge::IsAdReady(const std::string& placement, Ads::BridgeAdType adType) const {
    return m_AdsBridge->IsAdReady(placement, adType);
}

void Bridge::ShowAd(const std::string& placement, Ads::BridgeAdType adType,
                    const std::optional<Ads::AdSettings>& settings) {
    m_AdsBridge->ShowAd(placement, adType, settings);
}

void Bridge::CloseAd(const std::string& placement, Ads::BridgeAdType adType) {
    m_AdsBridge->CloseAd(placement, adType);
}

Ads::AdListennerToken Bridge::RegesterAdState(const std::string& placement, Ads::BridgeAdType adType,
                                              Ads::AdMessageCallback onAdMessage) {
    // The callback was taken by value, so moving it on spares a second copy of whatever it
    // captured. The returned token is what UnRegisterAdState needs later.
    return m_AdsBridge->RegesterAdState(placement, adType, std::move(onAdMessage));
}

void Bridge::UnRegisterAdState(const Ads::AdListennerToken& token) {
    m_AdsBridge->UnRegisterAdState(token);
}

void Bridge::LogEvent(const std::string& key, const Event::EventArg& obj,
                      Event::EventPlatform eventPlatform) {
    m_EventBridge->LogEvent(key, obj, eventPlatform);
}

}  // namespace SDKBridge
