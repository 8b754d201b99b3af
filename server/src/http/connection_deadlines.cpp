/*
 * Tracks open connections and lets one watchdog thread shut down those whose deadline has passed.
 * Deadlines are atomic, so arming and disarming take no lock; the set, the stop flag and the shut
 * marks are guarded by the mutex. The watchdog only shuts sockets down, while Close removes and
 * frees the entry.
 */
#include "server/src/http/connection_deadlines.h"

#include <sys/socket.h>

#include <algorithm>
#include <vector>

#include "server/src/core/log_limiter.h"

namespace QuizServer {

// The thread is the last member declared, so everything Watch() uses exists before it starts.
ConnectionDeadlines::ConnectionDeadlines(std::chrono::milliseconds deadline)
    : m_deadline(deadline), m_watchdog([this] { Watch(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
    {
        // Set under the mutex so the watchdog cannot miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Joined before the deletes below, because Watch() reads these connections.
    m_watchdog.join();
    for (Connection* connection : m_open) {
        delete connection;
    }
}

std::int64_t ConnectionDeadlines::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ConnectionDeadlines::Connection* ConnectionDeadlines::Open(int fd, std::string peer) {
    auto* connection = new Connection;
    connection->fd = fd;
    connection->peer = std::move(peer);
    Arm(*connection);
    std::lock_guard lock(m_mutex);
    m_open.insert(connection);
    return connection;
}

void ConnectionDeadlines::Close(Connection* connection) {
    {
        std::lock_guard lock(m_mutex);
        m_open.erase(connection);
    }
    // Once erased, the watchdog cannot reach it, so freeing needs no lock.
    delete connection;
}

void ConnectionDeadlines::Arm(Connection& connection) const {
    connection.deadline.store(NowMs() + m_deadline.count(), std::memory_order_relaxed);
}

void ConnectionDeadlines::Watch() {
    LogLimiter log("request deadline", 5, std::chrono::seconds(10));
    // A tenth of the deadline (at most 100 ms): a late connection is closed within 10 %.
    const auto period =
        std::clamp(m_deadline / 10, std::chrono::milliseconds(5), std::chrono::milliseconds(100));
    std::unique_lock lock(m_mutex);
    // The wait releases the mutex, letting Open and Close in between passes; a timeout returns
    // false and starts a pass.
    while (!m_wake.wait_for(lock, period, [this] { return m_stopping; })) {
        const std::int64_t now = NowMs();
        for (Connection* connection : m_open) {
            const std::int64_t deadline = connection->deadline.load(std::memory_order_relaxed);
            if (deadline == 0 || deadline > now || connection->shut) {
                continue;
            }
            // Under the mutex: Close() has not run, so the descriptor is still this one.
            ::shutdown(connection->fd, SHUT_RDWR);
            // The entry stays in the set until Close(), so this mark keeps later passes from
            // counting it again.
            connection->shut = true;
            ++m_timedOut;
            log.Warning("closed a connection from " + EscapeForLog(connection->peer) +
                        " that did not send a whole request in time");
        }
    }
}

}  // namespace QuizServer
