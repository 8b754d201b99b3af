#include "device/AdTypes.hpp"

namespace DeviceHost {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded_video";
        case AdKind::Native:
            return "native";
        case AdKind::Float:
            return "float";
        case AdKind::Button:
            return "button";
        case AdKind::OfferWall:
            return "offerwall";
    }
    return "unknown";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Ready:
            return "ready";
        case AdAction::Shown:
            return "shown";
        case AdAction::Opened:
            return "opened";
        case AdAction::Clicked:
            return "clicked";
        case AdAction::Closed:
            return "closed";
        case AdAction::Error:
            return "error";
        case AdAction::Playended:
            return "playended";
        case AdAction::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

}  // namespace DeviceHost
