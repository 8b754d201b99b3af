#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>

namespace QuizServer {

// The draws of the economy (wheel prizes, the cards of a period). Injected so that tests
// can fix them; the default is a seeded generator shared by the request threads.
class EconomyRandom {
public:
    virtual ~EconomyRandom() = default;
    // A uniform integer in [lo, hi], both ends included.
    virtual int64_t Uniform(int64_t lo, int64_t hi) = 0;
};

class SeededEconomyRandom final : public EconomyRandom {
public:
    explicit SeededEconomyRandom(uint64_t seed = std::random_device{}()) : m_engine(seed) {}

    int64_t Uniform(int64_t lo, int64_t hi) override {
        const std::lock_guard lock(m_mutex);
        return std::uniform_int_distribution<int64_t>(lo, hi)(m_engine);
    }

private:
    std::mutex m_mutex;
    std::mt19937_64 m_engine;
};

}  // namespace QuizServer
