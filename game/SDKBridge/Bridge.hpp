#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/OrlinFramework/MonoSingleton.hpp"
#include "game/SDKBridge/Ads/AdMessageListenner.hpp"
#include "game/SDKBridge/Ads/AdSettings.hpp"
#include "game/SDKBridge/Ads/BridgeAdType.hpp"
#include "game/SDKBridge/Ads/IAdsBridge.hpp"
#include "game/SDKBridge/Event/EventArg.hpp"
#include "game/SDKBridge/Event/EventPlatform.hpp"
#include "game/SDKBridge/Event/IEventBridge.hpp"

namespace SDKBridge {

// The one door from game code to the native SDK present. When it comes to life it picks
// its bridges for the platform and keeps them for the run: on Android and iOS the ones
// over the SDK channel (it adds the channel's OstraSDK component to its own object),
// elsewhere the no-SDK ones (ads succeed at once, events go to the log).
//
// The ad operations are handed to the ads bridge unchanged; each frame the bridge's
// Update hands the queued ad reports to their listeners (see Ads/AdsBaseBridge.hpp).
class Bridge final : public OrlinFramework::MonoSingleton<Bridge> {
public:
    Ads::IAdsBridge* AdsBridge() const { return m_AdsBridge.get(); }
    Event::IEventBridge* EventBridge() const { return m_EventBridge.get(); }
    bool IsAdsInitialized() const { return m_AdsBridge->IsInitialized(); }

    void LoadAd(const std::string& placement, Ads::BridgeAdType adType,
                const std::optional<Ads::AdSettings>& settings = std::nullopt);
    bool IsAdReady(const std::string& placement, Ads::BridgeAdType adType) const;
    void ShowAd(const std::string& placement, Ads::BridgeAdType adType,
                const std::optional<Ads::AdSettings>& settings = std::nullopt);
    void CloseAd(const std::string& placement, Ads::BridgeAdType adType);
    Ads::AdListennerToken RegesterAdState(const std::string& placement, Ads::BridgeAdType adType,
                                          Ads::AdMessageCallback onAdMessage);
    void UnRegisterAdState(const Ads::AdListennerToken& token);

    // Hands the event to the event bridge.
    void LogEvent(const std::string& key, const Event::EventArg& obj, Event::EventPlatform eventPlatform);

protected:
    void OnSingletonAwake() override;
    void Update() override;

private:
    void CreateDefaultBridge();

    std::unique_ptr<Ads::IAdsBridge> m_AdsBridge;
    std::unique_ptr<Event::IEventBridge> m_EventBridge;
};

}  // namespace SDKBridge
