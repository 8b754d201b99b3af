#pragma once

#include <memory>
#include <string>

#include "game/OrlinFramework/MonoSingleton.hpp"
#include "game/SDKBridge/Event/EventArg.hpp"
#include "game/SDKBridge/Event/EventPlatform.hpp"
#include "game/SDKBridge/Event/IEventBridge.hpp"

namespace SDKBridge {

// The one door from game code to the native SDK present. When it comes to life it picks
// its bridges for the platform and keeps them for the run: on Android and iOS the ones
// over the SDK channel (it adds the channel's OstraSDK component to its own object),
// elsewhere the no-SDK ones (events go to the log).
class Bridge final : public OrlinFramework::MonoSingleton<Bridge> {
public:
    Event::IEventBridge* EventBridge() const { return m_EventBridge.get(); }

    // Hands the event to the event bridge.
    void LogEvent(const std::string& key, const Event::EventArg& obj, Event::EventPlatform eventPlatform);

    // FIXME: the ads half (m_AdsBridge, AdsBridge(), IsAdsInitialized(), LoadAd, IsAdReady,
    // ShowAd, CloseAd, RegesterAdState, UnRegisterAdState and the per-frame Update of the
    // ads bridge) comes with the ads bridges; they are chosen next to the event bridge.

protected:
    void OnSingletonAwake() override;

private:
    void CreateDefaultBridge();

    std::unique_ptr<Event::IEventBridge> m_EventBridge;
};

}  // namespace SDKBridge
