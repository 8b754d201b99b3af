#pragma once

#include <string>

#include "engine/scene/Ref.hpp"
#include "game/SDKBridge/Event/EventBaseBridge.hpp"

namespace Tavi::Sdk {
class SdkManager;
}

namespace SDKBridge::Event {

// The event bridge over the first SDK adapter (not chosen by Bridge). It sends only
// while its SdkManager is present and its event tracker is ready; otherwise events are
// dropped without a word, as that adapter's tracker would drop them.
class TaviEventSDKBridge final : public EventBaseBridge {
public:
    // Takes SdkManager::getInstance() now.
    TaviEventSDKBridge();
    explicit TaviEventSDKBridge(Tavi::Sdk::SdkManager* sdkManager);

protected:
    // AppsFlyer, then analytics, then Firebase (no Umeng).
    void LogAllPlatformEvent(const std::string& key, const EventArg& obj) override;
    // The key and the argument's JSON, or "{}" without one.
    void LogAFEvent(const std::string& key, const EventArg& obj) override;
    // The key and a number: 0 without an argument, the value of a number argument;
    // any other argument sends nothing.
    void LogGAEvent(const std::string& key, const EventArg& obj) override;
    // FB stands for Firebase here: the key and the argument's JSON, or "{}" without one.
    void LogFBEvent(const std::string& key, const EventArg& obj) override;
    void LogUMEvent(const std::string& key, const EventArg& obj) override;

private:
    // The manager when it is still there and its tracker is ready, else nullptr.
    Tavi::Sdk::SdkManager* Ready() const;
    static std::string JsonOrEmptyObject(const EventArg& obj);

    Engine::Ref<Tavi::Sdk::SdkManager> m_SdkManager;
};

}  // namespace SDKBridge::Event
