#pragma once

#include <cstdint>

namespace Movie::Server {

// The synchronised server clock: the game's "now" for envelopes, timers and day
// boundaries. After a synchronisation it reads the server's time advanced by the real
// time passed since (the engine's realtime clock), so changes of the device's wall
// clock do not move it; before any, it reads the device's clock.
//
// This is the part the transport needs (NowStamp, for the envelope timestamp). The
// login flow completes it: the RecordTime record (syncLocalTime, syncTime, timeStamp),
// Now / Today / Tomorrow as date-times, TimeSpan2Tomorrow, DateTimeToUnixTime and
// SyncServerTime(ServerTimeResponse), which should call SyncUnixTime(current_time).
class SyncTime {
public:
    SyncTime();

    // The server's time is `currentTime` (Unix seconds) at this moment.
    void SyncUnixTime(int64_t currentTime);
    bool IsSynchronised() const { return m_synchronised; }

    // Now, in whole Unix seconds.
    int64_t NowStamp() const;

private:
    double m_syncLocalTime = 0;  // engine realtime at the synchronisation
    int64_t m_timeStamp = 0;     // server time then, Unix seconds
    bool m_synchronised = false;
};

}  // namespace Movie::Server
