#include "game/Movie/Server/SyncTime.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/Time.hpp"

namespace Movie::Server {

SyncTime::SyncTime() = default;

void SyncTime::SyncUnixTime(int64_t currentTime) {
    m_syncLocalTime = Engine::Time::realtimeSinceStartup();
    m_timeStamp = currentTime;
    m_synchronised = true;
}

int64_t SyncTime::NowStamp() const {
    if (!m_synchronised) {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    const double elapsed = Engine::Time::realtimeSinceStartup() - m_syncLocalTime;
    return m_timeStamp + static_cast<int64_t>(std::floor(elapsed));
}

}  // namespace Movie::Server
