#include "game/SDKBridge/Bridge.hpp"

#include "engine/platform/Application.hpp"
#include "game/Ostra/OstraSDK.hpp"
#include "game/SDKBridge/Event/DefaultEventBridge.hpp"
#include "game/SDKBridge/Event/OstraEventSDKBridge.hpp"

namespace SDKBridge {

void Bridge::OnSingletonAwake() {
    const Engine::RuntimePlatform platform = Engine::Application::platform();
    if (platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhonePlayer) {
        sceneObject()->AddComponent<Ostra::OstraSDK>();
        // FIXME: m_AdsBridge = OstraAdsSDKBridge over the channel's ads controller.
        m_EventBridge = std::make_unique<Event::OstraEventSDKBridge>();
    } else {
        CreateDefaultBridge();
    }
}

void Bridge::CreateDefaultBridge() {
    // FIXME: m_AdsBridge = DefaultAdsBridge (simulates a successful ad at once).
    m_EventBridge = std::make_unique<Event::DefaultEventBridge>();
}

void Bridge::LogEvent(const std::string& key, const Event::EventArg& obj,
                      Event::EventPlatform eventPlatform) {
    m_EventBridge->LogEvent(key, obj, eventPlatform);
}

}  // namespace SDKBridge
