#pragma once

#include <memory>

#include "device/AdSimulator.hpp"
#include "device/ChannelModule.hpp"

namespace DeviceHost {

// Module 0: loads, shows and removes ads of every placement on the simulator, and
// words the simulator's events as the channel's ad reports.
class AdsModule final : public ChannelModule {
public:
    explicit AdsModule(std::shared_ptr<AdSimulator> ads);

    // The channel's type number of a kind: BANNER 0, INTERSTITIAL 1, REWARDVIDEO 2,
    // NATIVE 4, FLOAT 5; button ads and offer walls have none and report UNKNOWN 6.
    static int ChannelType(AdKind kind);
    // Sends an event as its report ("ready", ..., "rewared" with the channel's spelling).
    static void Report(const AdEvent& event, const ReportSink& sink);

private:
    std::shared_ptr<AdSimulator> m_ads;
};

}  // namespace DeviceHost
