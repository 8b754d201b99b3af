#pragma once

#include "game/Tavi/Sdk/ILogOutput.hpp"

namespace Tavi::Sdk {

// Sends captured errors to the running SdkManager's event trackers: the analytics event
// "LogError:<text>" with value 0, then {"log","track"} as the Firebase and AppsFlyer
// event "LogError". Messages from other threads are sent from the main thread.
class NativeCrossLogOutput final : public ILogOutput {
public:
    void Log(const LogData& data) override;
    void Close() override {}

    // Sends at once; main thread.
    static void Send(const LogData& data);
};

}  // namespace Tavi::Sdk
