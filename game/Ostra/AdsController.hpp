/*
 * Declares the game's side of every ad call and the way ad events come back. Questions return a
 * bool at once, while load, show and remove calls return nothing, so their outcome can only be
 * learned from a later report. Such a report enters through Consume as a method record and reaches
 * the game through messageActionReceiver. The requests are const and the class adds no other data
 * member of its own, so the receiver's subscriptions are the state to watch.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/Ostra/AdMessage.hpp"
#include "game/Ostra/ChannelController.hpp"
#include "game/Ostra/ReportCallback.hpp"

namespace Ostra {

// The ads module (0) of the channel: loading, readiness and showing of every ad kind,
// and the ad reports of the native side.
class AdsController final : public ChannelController {
public:
    // The method names of the ads module.
    struct MethodName {
        // These texts name the operations on the channel, so the identifiers can be renamed
        // freely, but a changed text no longer matches what the native side knows.
        static constexpr const char* IS_INIT_SUCCESSFUL = "isInitSuccessful";
        static constexpr const char* IS_REWARDED_VIDEO_READY = "isRewardedVideoReady";
        static constexpr const char* LOAD_REWARDED_VIDEO = "loadRewardedVideo";
        static constexpr const char* SHOW_REWARDED_VIDEO = "showRewardedVideo";
        static constexpr const char* IS_INTERSTITIAL_READY = "isInterstitialReady";
        static constexpr const char* LOAD_INTERSTITIAL = "loadInterstitial";
        static constexpr const char* SHOW_INTERSTITIAL = "showInterstitial";
        static constexpr const char* SHOW_BANNER = "showBanner";
        static constexpr const char* REMOVE_BANNER = "removeBanner";
        static constexpr const char* IS_NATIVE_READY = "isNativeReady";
        static constexpr const char* LOAD_NATIVE = "loadNative";
        static constexpr const char* SHOW_NATIVE = "showNative";
        static constexpr const char* REMOVE_NATIVE = "removeNative";
        static constexpr const char* SET_NATIVE_VISIBLE = "setNativeVisible";  // no operation sends it
        static constexpr const char* SET_NATIVE_RECT = "setNativeRect";        // no operation sends it
        static constexpr const char* SHOW_FLOAT = "showFloat";
        static constexpr const char* REMOVE_FLOAT = "removeFloat";
        static constexpr const char* SHOW_BUTTON = "showButton";
        static constexpr const char* REMOVE_BUTTON = "removeButton";
        static constexpr const char* SHOW_H5_AD = "showH5Ad";
    };

    // The base class keeps `sdk` as a reference, so it has to outlive this controller.
    explicit AdsController(OstraSDK& sdk);

    bool IsInitSuccessful() const;
    // The base's SendForBoolean gives false off Android, without an answer and after a failed call
    // alike, so a false from it does not prove that no ad is loaded.
    bool IsRewardedVideoReady(const std::string& placementName) const;
    void LoadRewardedVideo(const std::string& placementName) const;
    void ShowRewardedVideo(const std::string& placementName) const;
    bool IsInterstitialReady(const std::string& placementName) const;
    void LoadInterstitial(const std::string& placementName) const;
    void ShowInterstitial(const std::string& placementName) const;
    void ShowBanner(const std::string& placementName) const;
    void ShowBanner(const std::string& placementName, int32_t height) const;
    // The edges run left, right, top, bottom, unlike the left, top, right, bottom of Android's
    // Rect. All four are int32_t, so swapped arguments still compile.
    void ShowBanner(const std::string& placementName, int32_t left, int32_t right, int32_t top,
                    int32_t bottom) const;
    void RemoveBanner(const std::string& placementName) const;
    bool isNativeAdReady(const std::string& placementName, const std::string& id) const;
    // A native ad gets its rectangle when it is loaded, and showNativeAd takes none. Float and
    // button ads have no load call and get theirs when shown.
    void loadNativeAd(const std::string& placementName, const std::string& id, int32_t left, int32_t right,
                      int32_t top, int32_t bottom) const;
    void showNativeAd(const std::string& placementName, const std::string& id) const;
    void removeNativeAd(const std::string& placementName, const std::string& id) const;
    void showFloatAd(const std::string& placementName, const std::string& id, int32_t left, int32_t right,
                     int32_t top, int32_t bottom) const;
    void removeFloatAd(const std::string& placementName, const std::string& id) const;
    void ShowButtonAd(const std::string& placementName, const std::string& id, int32_t left, int32_t right,
                      int32_t top, int32_t bottom) const;
    void RemoveButtonAd(const std::string& placementName, const std::string& id) const;
    void showH5Ad(const std::string& url) const;

    // Ad reports: "ready", "shown", "opened", "clicked", "closed", "rewared", "playended"
    // (type, placement, id) and "error" (type, placement, id, code, message). Runs on the
    // reporting thread; subscribers of messageActionReceiver are called there.
    void Consume(const Json& methodRecord) override;

    // A subscriber must hand over to the main thread before using state owned by that thread. It
    // must not wait for the main thread, which may itself be in ChannelAdapter::Detach waiting for
    // this report to end.
    ReportCallback<AdMessage> messageActionReceiver;
};

}  // namespace Ostra
