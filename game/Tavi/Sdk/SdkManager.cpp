/*
 * Keeps one persistent SdkManager that routes game calls to exchangeable managers and brings
 * native answers back to the game. Awake installs the defaults, and UseAndroidManagers swaps in
 * the implementations that call Java. Native reports wait in the shared queues of AdsHelper and
 * SupportHelper. Update takes at most one of each kind per call and hands it to the ad listener or
 * to the waiting support callbacks, so game code runs within Update.
 */
#include "game/Tavi/Sdk/SdkManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Tavi/Sdk/AdsHelper.hpp"
#include "game/Tavi/Sdk/AndroidAdsManager.hpp"
#include "game/Tavi/Sdk/AndroidEventTracker.hpp"
#include "game/Tavi/Sdk/AndroidRemoteConfig.hpp"
#include "game/Tavi/Sdk/AndroidSupport.hpp"
#include "game/Tavi/Sdk/DefaultManagers.hpp"
#include "game/Tavi/Sdk/NativeSdkManager.hpp"
#include "game/Tavi/Sdk/SupportHelper.hpp"
#include "game/Tavi/Sdk/TaviLog.hpp"

namespace Tavi::Sdk {

void SdkManager::Awake() {
    if (SdkManager* running = INSTANCE.Get(); running != nullptr && running != this) {
        // A scene loaded again (re-login) brings another one: the running one stays, so
        // that reports, listener and log file are not doubled.
        Engine::Log::Info("[Tavi] a second SdkManager was removed");
        // Update tests this flag, so a duplicate that is still updated before its removal takes
        // nothing from the shared queues.
        m_duplicate = true;
        Engine::Destroy(this);
        return;
    }
    sceneObject()->SetName(kObjectName);
    Engine::DontDestroyOnLoad(sceneObject());
    INSTANCE = this;
    // The component may already be on the object, as it is registered for scenes too; a second one
    // is not added.
    if (sceneObject()->GetComponent<TaviLog>() == nullptr) {
        sceneObject()->AddComponent<TaviLog>();
    }
    // Installed at once, so calls such as LoadInterstitial find a manager even if no native side
    // is ever set up.
    iAds = std::make_shared<DefaultAdsManager>();
    iEvent = std::make_shared<DefaultEventTracker>();
    iRemoteConfig = std::make_shared<DefaultRemoteConfig>();
    iSupport = std::make_shared<DefaultSupport>();
}

void SdkManager::OnDestroy() {
    // A duplicate being destroyed fails this test and leaves the running instance registered.
    if (INSTANCE.Get() == this) {
        INSTANCE.Reset();
    }
}

void SdkManager::UseAndroidManagers() {
    UseAndroidManagers(GetNativeSdkManager());
}

// The four managers work on the same native object and are replaced together. Code that kept an
// earlier manager pointer goes on using the old one.
void SdkManager::UseAndroidManagers(const Engine::JavaObject& nativeSdkManager) {
    iAds = std::make_shared<AndroidAdsManager>(nativeSdkManager);
    iEvent = std::make_shared<AndroidEventTracker>(nativeSdkManager);
    iRemoteConfig = std::make_shared<AndroidRemoteConfig>(nativeSdkManager);
    iSupport = std::make_shared<AndroidSupport>(nativeSdkManager);
}

void SdkManager::LoadInterstitial(const std::string& placementName) {
    Engine::Log::Info("SdkManager Load inter " + placementName);
    iAds->LoadInterstitial(placementName);
}

// With three ad reports waiting, the listener hears of them over three updates, in the order they
// were queued.
void SdkManager::Update() {
    if (m_duplicate) {
        return;
    }
    DeliverAdCallback();
    DeliverMessageCallback();
}

void SdkManager::DeliverAdCallback() {
    // Taken off the queue before the listener is checked, so reports arriving while no listener is
    // set are used up, not saved for a later one.
    std::optional<CallBackSession> session = AdsHelper::callDelegate.TryDequeue();
    if (!session || mAdListener == nullptr) {
        return;
    }
    if (!session->unit) {
        return;  // a report about no configured unit: nothing to tell (logged when it was resolved)
    }
    // Refers into the local session, so a listener that needs the unit after its call returns must
    // copy it.
    const AdUnit& unit = *session->unit;
    // An exception from the listener is logged here and costs only this report; the message
    // delivery that follows in Update still runs.
    try {
        switch (session->action) {
            case AdAction::ready:
                mAdListener->Ready(unit);
                break;
            case AdAction::shown:
                mAdListener->Shown(unit);
                break;
            case AdAction::opened:
                mAdListener->Opened(unit);
                break;
            case AdAction::clicked:
                mAdListener->Clicked(unit);
                break;
            case AdAction::closed:
                mAdListener->Closed(unit);
                break;
            case AdAction::error:
                // Only this action passes on the code and message; for the others they are
                // ignored.
                mAdListener->Error(unit, session->errorCode, session->errorMessage);
                break;
            case AdAction::playended:
                mAdListener->Playended(unit);
                break;
            case AdAction::rewarded:
                mAdListener->Rewared(unit);
                break;
            case AdAction::unknown:
                Engine::Log::Info("AdAction Unknown");
                break;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Tavi] the ad listener failed on ") + ToString(session->action) +
                           ": " + e.what());
    }
}

void SdkManager::DeliverMessageCallback() {
    // Unlike ad reports, an answer stays queued until some callback is waiting, so one that
    // arrives early is not lost.
    if (SupportHelper::messageCallQueue.Count() == 0 || !SupportHelper::messageCallDelegate.IsSet()) {
        return;
    }
    std::optional<std::shared_ptr<MessageCallBackSession>> session =
        SupportHelper::messageCallQueue.TryDequeue();
    // Count and TryDequeue lock separately, so the count above does not guarantee an item here.
    if (!session) {
        return;
    }
    // A waiting callback is used once; one added while it runs waits for the next answer.
    for (const MessageCallback& callback : SupportHelper::messageCallDelegate.Take()) {
        // Inside the loop, so that one failing callback does not keep the remaining ones from the
        // same answer.
        try {
            callback(*session);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[Tavi] a support callback failed on ") + (*session)->action +
                               ": " + e.what());
        }
    }
}

// Ties both components to their registered names; a scene that refers to them by name depends on
// these exact strings.
void RegisterSdkManager(Engine::ComponentRegistry& registry) {
    registry.Register<SdkManager>("Tavi.Sdk.SdkManager");
    registry.Register<TaviLog>("Tavi.Sdk.TaviLog");
}

}  // namespace Tavi::Sdk
