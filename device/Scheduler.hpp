#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace DeviceHost {

// The host's own threads, as a native SDK has them: work runs after a delay on one
// of a few worker threads. Work of one strand (one ad unit, one request) runs in
// due order and never concurrently; different strands run in parallel. Delays are
// multiplied by the time scale, so tests can run an ad of 15 s in a few milliseconds.
class Scheduler {
public:
    using Clock = std::chrono::steady_clock;

    Scheduler(size_t workers, double timeScale);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `work` `seconds` (scaled) from now on the strand. Ignored once stopping.
    // Exceptions thrown by work are logged.
    void After(double seconds, std::string strand, std::function<void()> work);
    // Drops work not yet started and waits for running work; idempotent. Throws
    // std::logic_error when called from the scheduler's own work.
    void Stop();
    bool OnWorkerThread() const;

    double TimeScale() const { return m_timeScale; }
    // Scaled seconds from now as a time point of the scheduler's clock.
    Clock::time_point FromNow(double seconds) const;
    // True when nothing is queued or running (for tests and tools).
    bool IsIdle() const;

private:
    struct Key {
        Clock::time_point due;
        uint64_t sequence;
        bool operator<(const Key& other) const {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };
    struct Item {
        std::string strand;
        std::function<void()> work;
    };
    void WorkerLoop();

    const double m_timeScale;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Key, Item> m_items;
    std::set<std::string> m_busyStrands;
    uint64_t m_sequence = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace DeviceHost
