/*
 * Shared helpers for the ads tests: a listener that logs what it hears, and filters over the
 * device host's call history. A test registers Received::Callback with a bridge, runs frames, and
 * then questions the log by state, by order or as text. The request helpers cover the other
 * direction, what the game sent to the native side.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "device/DeviceHost.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Time.hpp"
#include "game/SDKBridge/Ads/AdsStateMessage.hpp"

namespace AdsTesting {

using SDKBridge::Ads::AdsStateMessage;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;

// One report as a listener received it, with when and where.
struct Seen {
    BridgeAdType type;
    BridgeAdState state;
    std::string placement;
    int errorCode = 0;
    std::string errorMessage;
    double time = 0;  // game time
    bool onMainThread = false;
};

// A listener's log of what it received.
class Received {
public:
    // The callback keeps a pointer to this log, so the log must stay where it is for as long as
    // the callback can be called. Time and thread are taken at the moment of the call, not when
    // the report was made.
    auto Callback() {
        return [this](const AdsStateMessage& m) {
            seen.push_back(Seen{m.adType, m.adState, m.placement, m.errorCode, m.errorMessage,
                                Engine::Time::time(), Engine::MainThread::IsMainThread()});
        };
    }
    std::vector<BridgeAdState> States() const {
        std::vector<BridgeAdState> states;
        for (const Seen& s : seen) {
            states.push_back(s.state);
        }
        return states;
    }
    // "Type/State/placement" of each, for readable comparisons.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Seen& s : seen) {
            lines.push_back(Line(s.type, s.state, s.placement));
        }
        return lines;
    }
    bool Has(BridgeAdState state) const {
        for (const Seen& s : seen) {
            if (s.state == state) {
                return true;
            }
        }
        return false;
    }
    // Points into seen, so a later report or a clear() can leave it dangling. Null if the state
    // was not heard.
    const Seen* First(BridgeAdState state) const {
        for (const Seen& s : seen) {
            if (s.state == state) {
                return &s;
            }
        }
        return nullptr;
    }
    // True for an empty log too, so a test should also check that something arrived.
    bool AllOnMainThread() const {
        for (const Seen& s : seen) {
            if (!s.onMainThread) {
                return false;
            }
        }
        return true;
    }

    static std::string Line(BridgeAdType type, BridgeAdState state, const std::string& placement) {
        // Indexed by the enum's number, so the names must stay in the enum's order. A number
        // outside the table is printed as it is: 9 gives "9/...".
        static const char* kTypes[] = {"Banner",    "Interstitial", "RewardedVideo", "Native",
                                       "Offerwall", "Button",       "Unknown"};
        const auto t = static_cast<int>(type);
        const std::string typeName = t >= 0 && t < 7 ? kTypes[t] : std::to_string(t);
        return typeName + "/" + SDKBridge::Ads::BridgeAdStateName(state) + "/" + placement;
    }

    std::vector<Seen> seen;
};

// The ad requests (not the readiness questions) the game sent the device host's ads
// module, as [method, params], in order.
inline std::vector<nlohmann::ordered_json> AdRequestsSeenBy(const DeviceHost::Host& host) {
    std::vector<nlohmann::ordered_json> requests;
    for (const DeviceHost::ObservedCall& call : host.Calls()) {
        // rfind with position 0 matches at the start alone, so a method is dropped if its name
        // begins with "is", not if it merely contains it.
        if (call.module == 0 && call.method.rfind("is", 0) != 0) {
            requests.push_back(nlohmann::ordered_json::array({call.method, call.params}));
        }
    }
    return requests;
}

// Matches the whole method name and ignores the parameters, so loads of different placements count
// together.
inline size_t CountAdRequests(const DeviceHost::Host& host, const std::string& method) {
    size_t n = 0;
    for (const nlohmann::ordered_json& request : AdRequestsSeenBy(host)) {
        n += request[0] == method ? 1 : 0;
    }
    return n;
}

}  // namespace AdsTesting
