#pragma once

#include <atomic>
#include <cstdint>

#include "server/src/core/clock.h"

namespace MovieQuiz {

// The embedded server's clock: the system's, moved on by an offset that the tour sets
// to play "the next day" (the server's day rules then see tomorrow). Thread-safe: the
// server's workers read it while the main thread moves it.
class ShiftedClock final : public QuizServer::ServerClock {
public:
    std::int64_t NowSeconds() const override { return m_system.NowSeconds() + m_offset.load(); }
    void MoveOn(std::int64_t seconds) { m_offset.fetch_add(seconds); }

private:
    QuizServer::SystemClock m_system;
    std::atomic<std::int64_t> m_offset{0};
};

}  // namespace MovieQuiz
