/*
 * Translates ad calls into method records for the ads module, and incoming records into AdMessage
 * values. Outgoing calls come in two kinds: questions return the boolean from SendForBoolean,
 * commands go through SendOnly and return nothing. Consume is the way back: it recognises a report
 * by its method name and passes the result to messageActionReceiver. Arguments are identified by
 * position alone, so their order is part of the protocol in both directions.
 */
#include "game/Ostra/AdsController.hpp"

#include <utility>

#include "game/Ostra/OstraSDK.hpp"

namespace Ostra {
namespace {

using M = AdsController::MethodName;

// The report names that carry (type, placement, id) and the action each stands for.
constexpr std::pair<const char*, AdAction> kPlainReports[] = {
    {"ready", AdAction::READY},         {"shown", AdAction::SHOWN},   {"opened", AdAction::OPENED},
    {"clicked", AdAction::CLICKED},     {"closed", AdAction::CLOSED}, {"rewared", AdAction::REWARDED},
    {"playended", AdAction::PLAYENDED},
};

// The method name is written into the record here and also given to the send function by the
// caller; the two have to be the same constant.
Json PlacementAndId(const char* method, const std::string& placementName, const std::string& id) {
    return MethodRecord::Make(method, {placementName, id});
}

// The rectangle travels as four edges in the order left, right, top, bottom, not as a corner with
// a size. All parameters are of one type, so the compiler will not notice a swap.
Json PlacementIdAndRect(const char* method, const std::string& placementName, const std::string& id,
                        int32_t left, int32_t right, int32_t top, int32_t bottom) {
    return MethodRecord::Make(method, {placementName, id, left, right, top, bottom});
}

}  // namespace

// The module name given to the base class marks this controller's traffic as belonging to ads.
AdsController::AdsController(OstraSDK& sdk) : ChannelController(sdk, OstraSDK::ModuleName::MODULE_ADS) {}

bool AdsController::IsInitSuccessful() const {
    // The record has no arguments, as the question concerns the module as a whole and not one
    // placement.
    return SendForBoolean(M::IS_INIT_SUCCESSFUL, MethodRecord::Make(M::IS_INIT_SUCCESSFUL));
}

bool AdsController::IsRewardedVideoReady(const std::string& placementName) const {
    return SendForBoolean(M::IS_REWARDED_VIDEO_READY,
                          MethodRecord::Make(M::IS_REWARDED_VIDEO_READY, {placementName}));
}

void AdsController::LoadRewardedVideo(const std::string& placementName) const {
    // Gives no result to the caller; whether the video can be shown is asked separately through
    // IsRewardedVideoReady.
    SendOnly(M::LOAD_REWARDED_VIDEO, MethodRecord::Make(M::LOAD_REWARDED_VIDEO, {placementName}));
}

void AdsController::ShowRewardedVideo(const std::string& placementName) const {
    SendOnly(M::SHOW_REWARDED_VIDEO, MethodRecord::Make(M::SHOW_REWARDED_VIDEO, {placementName}));
}

bool AdsController::IsInterstitialReady(const std::string& placementName) const {
    return SendForBoolean(M::IS_INTERSTITIAL_READY,
                          MethodRecord::Make(M::IS_INTERSTITIAL_READY, {placementName}));
}

void AdsController::LoadInterstitial(const std::string& placementName) const {
    SendOnly(M::LOAD_INTERSTITIAL, MethodRecord::Make(M::LOAD_INTERSTITIAL, {placementName}));
}

void AdsController::ShowInterstitial(const std::string& placementName) const {
    SendOnly(M::SHOW_INTERSTITIAL, MethodRecord::Make(M::SHOW_INTERSTITIAL, {placementName}));
}

// The three overloads send the same method name and differ only in their argument count: one for
// the placement, two with a height, five with the edges.
void AdsController::ShowBanner(const std::string& placementName) const {
    SendOnly(M::SHOW_BANNER, MethodRecord::Make(M::SHOW_BANNER, {placementName}));
}

void AdsController::ShowBanner(const std::string& placementName, int32_t height) const {
    SendOnly(M::SHOW_BANNER, MethodRecord::Make(M::SHOW_BANNER, {placementName, height}));
}

void AdsController::ShowBanner(const std::string& placementName, int32_t left, int32_t right, int32_t top,
                               int32_t bottom) const {
    // Same edge order as PlacementIdAndRect, but without an id, so left is argument 1 here and
    // argument 2 there.
    SendOnly(M::SHOW_BANNER, MethodRecord::Make(M::SHOW_BANNER, {placementName, left, right, top, bottom}));
}

void AdsController::RemoveBanner(const std::string& placementName) const {
    SendOnly(M::REMOVE_BANNER, MethodRecord::Make(M::REMOVE_BANNER, {placementName}));
}

bool AdsController::isNativeAdReady(const std::string& placementName, const std::string& id) const {
    return SendForBoolean(M::IS_NATIVE_READY, PlacementAndId(M::IS_NATIVE_READY, placementName, id));
}

void AdsController::loadNativeAd(const std::string& placementName, const std::string& id, int32_t left,
                                 int32_t right, int32_t top, int32_t bottom) const {
    // A native ad gets its rectangle on loading; showNativeAd later names it by placement and id
    // alone, so both calls need the same pair.
    SendOnly(M::LOAD_NATIVE, PlacementIdAndRect(M::LOAD_NATIVE, placementName, id, left, right, top, bottom));
}

void AdsController::showNativeAd(const std::string& placementName, const std::string& id) const {
    SendOnly(M::SHOW_NATIVE, PlacementAndId(M::SHOW_NATIVE, placementName, id));
}

void AdsController::removeNativeAd(const std::string& placementName, const std::string& id) const {
    SendOnly(M::REMOVE_NATIVE, PlacementAndId(M::REMOVE_NATIVE, placementName, id));
}

void AdsController::showFloatAd(const std::string& placementName, const std::string& id, int32_t left,
                                int32_t right, int32_t top, int32_t bottom) const {
    // Unlike a native ad, a float ad receives its rectangle with the show call.
    SendOnly(M::SHOW_FLOAT, PlacementIdAndRect(M::SHOW_FLOAT, placementName, id, left, right, top, bottom));
}

void AdsController::removeFloatAd(const std::string& placementName, const std::string& id) const {
    SendOnly(M::REMOVE_FLOAT, PlacementAndId(M::REMOVE_FLOAT, placementName, id));
}

void AdsController::ShowButtonAd(const std::string& placementName, const std::string& id, int32_t left,
                                 int32_t right, int32_t top, int32_t bottom) const {
    // Takes its position on showing too; RemoveButtonAd needs only the placement and id used here.
    SendOnly(M::SHOW_BUTTON, PlacementIdAndRect(M::SHOW_BUTTON, placementName, id, left, right, top, bottom));
}

void AdsController::RemoveButtonAd(const std::string& placementName, const std::string& id) const {
    SendOnly(M::REMOVE_BUTTON, PlacementAndId(M::REMOVE_BUTTON, placementName, id));
}

void AdsController::showH5Ad(const std::string& url) const {
    // The single argument is the address of the page, where the other calls have the placement
    // name.
    SendOnly(M::SHOW_H5_AD, MethodRecord::Make(M::SHOW_H5_AD, {url}));
}

void AdsController::Consume(const Json& methodRecord) {
    const std::string method = MethodRecord::Name(methodRecord);
    // Handled apart from the table because only this report carries five arguments: type,
    // placement, id, error code and message.
    if (method == "error") {
        // For example, arguments 2, "end", "a1", 7, "no fill" become a REWARDVIDEO message with
        // errorCode 7 and that text.
        messageActionReceiver.Invoke(
            AdMessage(AdAction::ERROR, MethodRecord::IntAt(methodRecord, 0),
                      MethodRecord::StringAt(methodRecord, 1), MethodRecord::StringAt(methodRecord, 2),
                      MethodRecord::IntAt(methodRecord, 3), MethodRecord::StringAt(methodRecord, 4)));
        return;
    }
    for (const auto& [name, action] : kPlainReports) {
        // Compares the characters, as method is a std::string, and the match is exact: the table
        // has to spell each name just as the channel sends it, "rewared" included.
        if (method == name) {
            // Only arguments 0 to 2 are read; the zero and empty text fill the error fields, so
            // receivers should tell errors by action and not by code.
            messageActionReceiver.Invoke(AdMessage(action, MethodRecord::IntAt(methodRecord, 0),
                                                   MethodRecord::StringAt(methodRecord, 1),
                                                   MethodRecord::StringAt(methodRecord, 2), 0, ""));
            return;
        }
    }
    // Other method names are not ads reports of ours: ignored.
}

}  // namespace Ostra
