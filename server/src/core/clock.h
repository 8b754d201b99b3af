#pragma once

#include <atomic>
#include <cstdint>

namespace QuizServer {

// The server's notion of "now" in Unix seconds. Real in production; tests use ManualClock
// so that day boundaries, lapse times and timestamp windows are deterministic.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual std::int64_t NowSeconds() const = 0;
};

class SystemClock final : public ServerClock {
public:
    std::int64_t NowSeconds() const override;
};

// Thread-safe: tests move it while the server's workers read it.
class ManualClock final : public ServerClock {
public:
    explicit ManualClock(std::int64_t start) : m_now(start) {}
    std::int64_t NowSeconds() const override { return m_now.load(); }
    void Set(std::int64_t now) { m_now.store(now); }
    void Advance(std::int64_t seconds) { m_now.fetch_add(seconds); }

private:
    std::atomic<std::int64_t> m_now;
};

}  // namespace QuizServer
