#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"
#include "game/SDKBridge/Ads/IAdsBridge.hpp"

namespace SDKBridge::Ads {

// What every ads bridge shares: readiness and the load/show/close rules by ad type
// over the type-specific operations of the SDK, and the report queue.
//
// The SDK reports on its own threads through EnqueueAdState; the reports wait in a
// queue and Update() hands them to the listeners on the main thread. On the way a
// rewarded video's "closed" that comes before its "rewarded" is held back (up to 3
// seconds of game time) so that listeners always see the reward first, a closed ad
// starts loading the next one at once, and a failed one is loaded again 10 seconds
// later.
//
// Listeners registered now take part from the next dispatch on; one unregistered now
// still gets that dispatch, and is gone after it. The listener lists are main-thread
// only. The queue and the held close are guarded by one re-entrant lock, held through
// the whole dispatch: a listener may show or load an ad, and a bridge without an SDK
// reports synchronously from inside that call.
class AdsBaseBridge : public IAdsBridge {
public:
    // How long a rewarded video's close waits for its reward, and when a failed load is
    // tried again (seconds of game time).
    static constexpr double kCloseHoldSeconds = 3.0;
    static constexpr double kReloadAfterErrorSeconds = 10.0;

    AdsBaseBridge() = default;
    // Ends the pending delays (a held close, a reload): they never touch a gone bridge.
    ~AdsBaseBridge() override;
    AdsBaseBridge(const AdsBaseBridge&) = delete;
    AdsBaseBridge& operator=(const AdsBaseBridge&) = delete;

    // False when not initialised; banners are ready once initialised; interstitials,
    // rewarded videos and native ads as the SDK says; any other type never.
    bool IsAdReady(const std::string& placement, BridgeAdType adType) const override;
    // Loads an interstitial, rewarded video or native ad that is not ready yet; other
    // types (banners included) are never loaded.
    void LoadAds(const std::string& placement, BridgeAdType adType,
                 const std::optional<AdSettings>& settings) override;
    // Logs the readiness; shows a ready banner, interstitial, rewarded video or native ad.
    void ShowAd(const std::string& placement, BridgeAdType adType,
                const std::optional<AdSettings>& settings) override;
    // Takes a banner or a native ad off (when initialised); other types are ignored.
    void CloseAd(const std::string& placement, BridgeAdType adType) override;
    // Registers for the reports of (placement, type). A callback given for an ad that is
    // ready now is called at once with a Ready message of that type and an empty
    // placement (an exception it throws reaches the caller, and nothing is registered).
    AdListennerToken RegesterAdState(const std::string& placement, BridgeAdType adType,
                                     AdMessageCallback onAdMessage) override;
    // The registration ends after the next dispatch; an empty token is ignored.
    void UnRegisterAdState(const AdListennerToken& token) override;
    // Main thread, each frame: the dispatch.
    void Update() override;

    // Waits `delaySeconds` of game time, then LoadAds without settings. Main thread;
    // started and forgotten.
    Engine::Task<> LoadAds(std::string placement, BridgeAdType adType, double delaySeconds);

    // The SDK's operations by ad type, called as asked (no readiness check).
    bool IsInitialized() const override = 0;
    virtual void LoadRewardedVideo(const std::string& placement,
                                   const std::optional<AdSettings>& settings) = 0;
    virtual bool IsRewardedVideoReady(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement,
                                   const std::optional<AdSettings>& settings) = 0;
    virtual void LoadInterstitial(const std::string& placement,
                                  const std::optional<AdSettings>& settings) = 0;
    virtual bool IsInterstitialReady(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement,
                                  const std::optional<AdSettings>& settings) = 0;
    virtual void ShowBanner(const std::string& placement, const std::optional<AdSettings>& settings) = 0;
    virtual void RemoveBanner(const std::string& placement) = 0;
    virtual void LoadNative(const std::string& placement, const std::optional<AdSettings>& settings) = 0;
    virtual bool IsNativeReady(const std::string& placement) const = 0;
    virtual void ShowNative(const std::string& placement, const std::optional<AdSettings>& settings) = 0;
    virtual void RemoveNative(const std::string& placement) = 0;

protected:
    // Queues one report of the SDK; any thread. A rewarded video's Closed that comes
    // before its Rewarded is held until the reward (which then goes first) or for
    // kCloseHoldSeconds; a second held close releases the first.
    void EnqueueAdState(const AdsStateMessage& message);

private:
    using Held = std::shared_ptr<const AdsStateMessage>;

    // Starts the hold timer of `message` on the main thread (posting there when called
    // from another one). Called holding the lock.
    void StartDelayForCloseState(const Held& message);
    // After the hold: releases the close if it is still the one held.
    Engine::Task<> DelayForCloseState(Held message);
    void InvokeListenners();
    void AddListennersInMainLoop();
    void RemoveListennersInMainLoop();

    mutable std::recursive_mutex m_AdMessageQueueLock;  // guards the queue, m_CloseState, m_IsRewarded
    std::deque<AdsStateMessage> m_AdMessageQueue;
    Held m_CloseState;
    bool m_IsRewarded = false;

    std::vector<AdListennerToken> m_MainListenners;
    std::vector<AdListennerToken> m_AdditionListenners;
    std::vector<AdListennerToken> m_RemovalListenners;
    bool m_Dispatching = false;

    Engine::CancellationTokenSource m_Lifetime;  // cancelled when the bridge goes
};

}  // namespace SDKBridge::Ads
