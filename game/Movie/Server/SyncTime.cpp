/*
 * Keeps a clock that runs from the last server time received. A synchronisation stores the server
 * time next to the local realtime reading, and Now adds the realtime passed since; the day and
 * timestamp methods build on Now.
 */
#include "game/Movie/Server/SyncTime.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"

namespace Movie::Server {
namespace {

// The realtime clock in the precision the record keeps (seconds as a float).
float LocalSeconds() {
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

}  // namespace

SyncTime::SyncTime() = default;

void SyncTime::SyncServerTime(const ServerTimeResponse& serverTimeRequest) {
    SyncUnixTime(serverTimeRequest.current_time);
    Engine::Log::Info("SeverTime " + m_RecordTime.syncTime.ToString() + " " +
                      std::to_string(serverTimeRequest.current_time));
}

void SyncTime::SyncUnixTime(int64_t currentTime) {
    m_RecordTime.syncTime = Engine::DateTime::FromUnixTimeSeconds(currentTime);
    m_RecordTime.syncLocalTime = LocalSeconds();
    m_RecordTime.timeStamp = static_cast<int32_t>(currentTime);
    m_synchronised = true;
}

Engine::DateTime SyncTime::Now() const {
    if (!m_synchronised) {
        return Engine::DateTime::UtcNow();
    }
    // With a synchronisation at local second 100 and a reading now of 160.5, the result is the
    // stored server time plus 60.5 seconds.
    const double elapsed = static_cast<double>(LocalSeconds()) - m_RecordTime.syncLocalTime;
    return m_RecordTime.syncTime.AddSeconds(elapsed);
}

int64_t SyncTime::NowStamp() const {
    return DateTimeToUnixTime(Now());
}

Engine::DateTime SyncTime::Today() const {
    return Now().Date();
}

Engine::DateTime SyncTime::Tomorrow() const {
    return Now().Date().AddDays(1);
}

Engine::TimeSpan SyncTime::TimeSpan2Tomorrow() const {
    // This asks the shared clock of ServerManager, not this object. One reading serves both ends
    // of the subtraction, so a day change between two readings cannot skew the span.
    const Engine::DateTime now = ServerManager::ServerTime().Now();
    return now.Date().AddDays(1).AddHours(8) - now;
}

int64_t SyncTime::DateTimeToUnixTime(const Engine::DateTime& dateTime) {
    return dateTime.SpecifyKind(Engine::DateTimeKind::Utc).ToUnixTimeSeconds();
}

}  // namespace Movie::Server
