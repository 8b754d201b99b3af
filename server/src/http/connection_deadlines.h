#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

namespace QuizServer {

// A whole-request deadline for every open connection, which an idle timeout alone cannot
// give: a client that sends one byte a second is never idle. Each connection is armed
// when it becomes ready for a request (opened, or its previous reply sent) and disarmed
// once its request is read whole; a watchdog thread shuts down the sockets of connections
// still armed past the deadline, which makes the HTTP layer see them closed and clean up.
class ConnectionDeadlines {
public:
    struct Connection {
        int fd = -1;
        std::string peer;                       // the client's address, for logs and budgets
        std::atomic<std::int64_t> deadline{0};  // steady clock, ms; 0: not armed
        bool shut = false;                      // guarded by the table's mutex
    };

    explicit ConnectionDeadlines(std::chrono::milliseconds deadline);
    ~ConnectionDeadlines();  // stops the watchdog
    ConnectionDeadlines(const ConnectionDeadlines&) = delete;
    ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

    // Open arms the new connection. Close must come before the socket is closed, so that
    // the watchdog never shuts down a descriptor number that was handed out again.
    Connection* Open(int fd, std::string peer);
    void Close(Connection* connection);
    void Arm(Connection& connection) const;
    static void Disarm(Connection& connection) { connection.deadline.store(0, std::memory_order_relaxed); }

    std::size_t TimedOut() const { return m_timedOut.load(); }

private:
    static std::int64_t NowMs();
    void Watch();

    const std::chrono::milliseconds m_deadline;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::unordered_set<Connection*> m_open;
    std::atomic<std::size_t> m_timedOut{0};
    std::thread m_watchdog;
};

}  // namespace QuizServer
