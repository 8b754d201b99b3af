#pragma once

#include <cstddef>
#include <memory>

namespace DeviceHost {

class AdOverlay;

struct HostOptions {
    // Multiplies every delay of the profile: 1 plays ads in real time, tests use a
    // small value so that a 15-second video lasts milliseconds.
    double timeScale = 1.0;
    // The host's callback threads.
    size_t workerThreads = 3;
    // Draws the ads in a window; none: headless (ads close by themselves).
    std::shared_ptr<AdOverlay> overlay;
    // Write device.json with the defaults (and fresh ids) when the data directory has none.
    bool writeDefaultProfile = true;
    // Channel calls and reports kept for inspection (the oldest are dropped).
    size_t historyLimit = 1024;
};

}  // namespace DeviceHost
