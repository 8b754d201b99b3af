/*
 * Turns requests by ad type into the SDK's own operations, and the SDK's reports into listener
 * calls. EnqueueAdState fills the queue, setting aside a rewarded video's early close, and each
 * Update drains it through InvokeListenners. The dispatch also feeds back into loading: a Closed
 * or Error report leads to LoadAds, and reports which that causes from inside the call join the
 * same drain. New registrations are merged before the drain and ended ones are taken out after it.
 */
#include "game/SDKBridge/Ads/AdsBaseBridge.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/task/Delay.hpp"

namespace SDKBridge::Ads {

AdsBaseBridge::~AdsBaseBridge() {
    // This also covers a hold timer that was posted to the main thread but has not started: the
    // posted callback checks a token of this source before it touches the bridge.
    m_Lifetime.Cancel();
}

bool AdsBaseBridge::IsAdReady(const std::string& placement, BridgeAdType adType) const {
    if (!IsInitialized()) {
        return false;
    }
    switch (adType) {
        case BridgeAdType::Banner:
            return true;
        case BridgeAdType::Interstitial:
            return IsInterstitialReady(placement);
        case BridgeAdType::RewardedVideo:
            return IsRewardedVideoReady(placement);
        case BridgeAdType::Native:
            return IsNativeReady(placement);
        default:
            return false;
    }
}

void AdsBaseBridge::LoadAds(const std::string& placement, BridgeAdType adType,
                            const std::optional<AdSettings>& settings) {
    // IsAdReady is also false before initialisation, so a load asked for then still reaches the
    // type's operation.
    if (IsAdReady(placement, adType)) {
        return;
    }
    switch (adType) {
        case BridgeAdType::Interstitial:
            LoadInterstitial(placement, settings);
            break;
        case BridgeAdType::RewardedVideo:
            LoadRewardedVideo(placement, settings);
            break;
        case BridgeAdType::Native:
            LoadNative(placement, settings);
            break;
        default:
            break;
    }
}

void AdsBaseBridge::ShowAd(const std::string& placement, BridgeAdType adType,
                           const std::optional<AdSettings>& settings) {
    // Readiness includes initialisation, so the show operations below are reached only on an
    // initialised bridge. A refused request is logged too.
    const bool ready = IsAdReady(placement, adType);
    Engine::Log::Info(std::string("placement ready = ") + (ready ? "True" : "False"));
    if (!ready) {
        return;
    }
    switch (adType) {
        case BridgeAdType::Banner:
            ShowBanner(placement, settings);
            break;
        case BridgeAdType::Interstitial:
            ShowInterstitial(placement, settings);
            break;
        case BridgeAdType::RewardedVideo:
            ShowRewardedVideo(placement, settings);
            break;
        case BridgeAdType::Native:
            ShowNative(placement, settings);
            break;
        default:
            break;
    }
}

void AdsBaseBridge::CloseAd(const std::string& placement, BridgeAdType adType) {
    if (!IsInitialized()) {
        return;
    }
    if (adType == BridgeAdType::Banner) {
        RemoveBanner(placement);
    } else if (adType == BridgeAdType::Native) {
        RemoveNative(placement);
    }
}

AdListennerToken AdsBaseBridge::RegesterAdState(const std::string& placement, BridgeAdType adType,
                                                AdMessageCallback onAdMessage) {
    // Each call makes a new object, so registering the same callback twice gives two tokens and
    // two calls per report.
    auto listenner = std::make_shared<const AdMessageListenner>(adType, placement, std::move(onAdMessage));
    if (listenner->onAdMessage && IsAdReady(placement, adType)) {
        listenner->onAdMessage(AdsStateMessage(adType, BridgeAdState::Ready, "", 0, ""));
    }
    m_AdditionListenners.push_back(listenner);
    return listenner;
}

void AdsBaseBridge::UnRegisterAdState(const AdListennerToken& token) {
    if (token) {
        m_RemovalListenners.push_back(token);
    }
}

void AdsBaseBridge::Update() {
    InvokeListenners();
}

// The placement is taken by value because the coroutine goes on after the caller's argument may be
// gone.
Engine::Task<> AdsBaseBridge::LoadAds(std::string placement, BridgeAdType adType, double delaySeconds) {
    Engine::Task<> wait = Engine::Delay(delaySeconds, m_Lifetime.Token());
    co_await wait;
    LoadAds(placement, adType, std::nullopt);
}

// m_IsRewarded records a reward still waiting for its close, m_CloseState a close still waiting
// for its reward; the two are never set together. Closed at 0 s and Rewarded at 1 s are queued at
// 1 s as Rewarded, Closed. Closed with no reward is queued alone after 3 s. Rewarded followed by
// Closed passes straight through, and the close clears the flag.
void AdsBaseBridge::EnqueueAdState(const AdsStateMessage& message) {
    std::scoped_lock lock(m_AdMessageQueueLock);
    const bool heldBack =
        message.adType == BridgeAdType::RewardedVideo &&
        (message.adState == BridgeAdState::Closed || message.adState == BridgeAdState::Rewarded);
    if (!heldBack) {
        m_AdMessageQueue.push_back(message);
        return;
    }
    if (message.adState == BridgeAdState::Closed) {
        if (m_IsRewarded) {
            m_AdMessageQueue.push_back(message);
            m_IsRewarded = false;
            return;
        }
        // Only one close can be held, so the older one is queued now. Its timer still runs, but
        // finds another message held and does nothing.
        if (m_CloseState) {
            m_AdMessageQueue.push_back(*m_CloseState);
        }
        m_CloseState = std::make_shared<const AdsStateMessage>(message);
        StartDelayForCloseState(m_CloseState);
        return;
    }
    // Rewarded.
    if (m_CloseState) {
        m_AdMessageQueue.push_back(message);
        m_AdMessageQueue.push_back(*m_CloseState);
        m_CloseState.reset();
    } else {
        m_IsRewarded = true;
        m_AdMessageQueue.push_back(message);
    }
}

void AdsBaseBridge::StartDelayForCloseState(const Held& message) {
    if (Engine::MainThread::IsMainThread()) {
        DelayForCloseState(message).Forget();
        return;
    }
    // Timers live on the main thread. The bridge is destroyed there too, so the check of
    // its lifetime below cannot race with its destruction.
    Engine::CancellationToken lifetime = m_Lifetime.Token();
    // The parameter refers to m_CloseState itself, which may be reset or replaced before this
    // runs. The lambda and the coroutine each keep their own shared copy, so the timer still knows
    // which close it belongs to.
    Engine::MainThread::Post([this, lifetime, message] {
        if (!lifetime.IsCancellationRequested()) {
            DelayForCloseState(message).Forget();
        }
    });
}

Engine::Task<> AdsBaseBridge::DelayForCloseState(Held message) {
    Engine::Task<> wait = Engine::Delay(kCloseHoldSeconds, m_Lifetime.Token());
    co_await wait;
    std::scoped_lock lock(m_AdMessageQueueLock);
    // Compares identity, not content, as two closes of one placement can look the same. If close A
    // is held at 0 s and B replaces it at 2 s, A's timer at 3 s sees B and leaves it alone; B is
    // released at 5 s.
    if (m_CloseState == message) {
        m_AdMessageQueue.push_back(*message);
        m_CloseState.reset();
    }
}

void AdsBaseBridge::InvokeListenners() {
    std::scoped_lock lock(m_AdMessageQueueLock);
    if (m_Dispatching) {
        return;  // a listener asked for a dispatch: the running one delivers everything
    }
    // Clears the flag on every way out, exceptions included. If it stayed set, each later dispatch
    // would return at the check above.
    struct Dispatching {
        bool& flag;
        explicit Dispatching(bool& f) : flag(f) { flag = true; }
        ~Dispatching() { flag = false; }
    } dispatching(m_Dispatching);
    // Merging before the drain lets a listener registered since the last dispatch receive reports
    // that were already queued.
    AddListennersInMainLoop();
    // Reports queued by a listener or a reload during the loop are delivered before it ends.
    while (!m_AdMessageQueue.empty()) {
        // Copied out first, because pop_front destroys the element.
        const AdsStateMessage message = m_AdMessageQueue.front();
        m_AdMessageQueue.pop_front();
        if (message.adState == BridgeAdState::Closed) {
            // The next load is asked for before the listeners hear of the close; a Ready it
            // reports at once is queued behind whatever is already waiting. Types without a load
            // case in LoadAds, such as Banner or Offerwall, load nothing here.
            LoadAds(message.placement, message.adType, std::nullopt);
        }
        if (message.adState == BridgeAdState::Error) {
            // The delay also keeps this loop finite: a bridge that reported each failure from
            // inside the load call would otherwise refill the queue endlessly.
            LoadAds(message.placement, message.adType, kReloadAfterErrorSeconds).Forget();
        }
        Engine::Log::Info("placement " + message.placement + ",state " + BridgeAdStateName(message.adState));
        // Listeners register and unregister through the pending lists, so this one holds still.
        for (const AdListennerToken& listenner : m_MainListenners) {
            // An empty placement is a wildcard only together with Unknown. An empty placement with
            // Banner matches just banner reports whose placement is empty.
            const bool wanted =
                (listenner->placement == message.placement && listenner->adType == message.adType) ||
                (listenner->placement.empty() && listenner->adType == BridgeAdType::Unknown);
            if (!wanted || !listenner->onAdMessage) {
                continue;
            }
            // One failing listener must not keep the report from those after it, nor end the
            // drain.
            try {
                listenner->onAdMessage(message);
            } catch (const std::exception& e) {
                Engine::Log::Error("an ad listener of " + message.placement + " failed: " + e.what());
            } catch (...) {
                Engine::Log::Error("an ad listener of " + message.placement + " failed");
            }
        }
    }
    RemoveListennersInMainLoop();
}

void AdsBaseBridge::AddListennersInMainLoop() {
    // Appending keeps registration order, which is also the order in which listeners are called.
    m_MainListenners.insert(m_MainListenners.end(), m_AdditionListenners.begin(), m_AdditionListenners.end());
    m_AdditionListenners.clear();
}

void AdsBaseBridge::RemoveListennersInMainLoop() {
    // Walking backwards keeps the remaining indices valid while entries are erased. If a token was
    // unregistered twice, the second entry finds nothing and is just dropped.
    for (size_t i = m_RemovalListenners.size(); i-- > 0;) {
        const auto it = std::find(m_MainListenners.begin(), m_MainListenners.end(), m_RemovalListenners[i]);
        if (it != m_MainListenners.end()) {
            m_MainListenners.erase(it);
        }
        m_RemovalListenners.erase(m_RemovalListenners.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace SDKBridge::Ads
