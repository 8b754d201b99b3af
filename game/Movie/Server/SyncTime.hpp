#pragma once

#include <cstdint>

#include "engine/core/DateTime.hpp"
#include "engine/core/TimeSpan.hpp"

namespace Movie::Server {

struct ServerTimeResponse;

// One synchronisation with the server's clock.
struct RecordTime {
    float syncLocalTime = 0;    // seconds since application start at the synchronisation
    Engine::DateTime syncTime;  // the server time received (UTC)
    int32_t timeStamp = 0;      // the same as Unix seconds
};

// The synchronised server clock: the game's "now" for envelopes, timers and day
// boundaries. After a synchronisation it reads the server's time advanced by the real
// time passed since (the engine's realtime clock), so changes of the device's wall
// clock do not move it. Before any it reads the device's clock, so that the very
// first request still carries a plausible timestamp.
class SyncTime {
public:
    SyncTime();

    // The server's time is `serverTimeRequest.current_time` (Unix seconds) now.
    void SyncServerTime(const ServerTimeResponse& serverTimeRequest);
    // The same from a bare Unix time.
    void SyncUnixTime(int64_t currentTime);
    bool IsSynchronised() const { return m_synchronised; }
    const RecordTime& Record() const { return m_RecordTime; }

    // Now as UTC; NowStamp as whole Unix seconds.
    Engine::DateTime Now() const;
    int64_t NowStamp() const;
    // The date part of Now, and that plus one day (UTC days).
    Engine::DateTime Today() const;
    Engine::DateTime Tomorrow() const;
    // From ServerManager::ServerTime()'s now to 08:00 UTC of the next UTC day (midnight in
    // the server's time zone, UTC+8).
    Engine::TimeSpan TimeSpan2Tomorrow() const;

    // Whole seconds from 1970-01-01 00:00 to `dateTime` (taken as UTC), fraction dropped.
    static int64_t DateTimeToUnixTime(const Engine::DateTime& dateTime);

private:
    RecordTime m_RecordTime;
    bool m_synchronised = false;
};

}  // namespace Movie::Server
