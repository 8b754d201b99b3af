#pragma once

#include <string>

#include "game/Movie/Util/EventArgs.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/SDKBridge/Event/EventArg.hpp"
#include "game/SDKBridge/Event/EventPlatform.hpp"

namespace Movie::Util {

// The one call game code sends analytics events with:
//   EventAnalysisUtil::TraceVEvent(EventKeys::CUS_LOADING_START, UidArgs(uid), EventPlatform::All);
// It goes to SDKBridge::Bridge::LogEvent, which hands it to the event bridge chosen for
// this platform (the SDK channel's statistics on phones, the log elsewhere).
class EventAnalysisUtil {
public:
    // An event without parameters.
    static void TraceVEvent(const std::string& key, SDKBridge::Event::EventPlatform eventPlatform);
    // An event with a record (UidArgs, Uid_CashArgs, Uid_Cash_LevelArgs, CommonAdArgs) or
    // another argument (a number, a label, a ready map).
    static void TraceVEvent(const std::string& key, const SDKBridge::Event::EventArg& obj,
                            SDKBridge::Event::EventPlatform eventPlatform);
};

}  // namespace Movie::Util
