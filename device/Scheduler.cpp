#include "device/Scheduler.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace DeviceHost {

Scheduler::Scheduler(size_t workers, double timeScale) : m_timeScale(timeScale > 0 ? timeScale : 1.0) {
    for (size_t i = 0; i < (workers > 0 ? workers : 1); ++i) {
        m_workers.emplace_back([this] { WorkerLoop(); });
    }
}

Scheduler::~Scheduler() {
    Stop();
}

Scheduler::Clock::time_point Scheduler::FromNow(double seconds) const {
    auto scaled = std::chrono::duration<double>(seconds > 0 ? seconds * m_timeScale : 0.0);
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(scaled);
}

void Scheduler::After(double seconds, std::string strand, std::function<void()> work) {
    Clock::time_point due = FromNow(seconds);
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_items.emplace(Key{due, m_sequence++}, Item{std::move(strand), std::move(work)});
    }
    m_changed.notify_all();
}

bool Scheduler::OnWorkerThread() const {
    std::lock_guard lock(m_mutex);
    for (const auto& worker : m_workers) {
        if (worker.get_id() == std::this_thread::get_id()) {
            return true;
        }
    }
    return false;
}

void Scheduler::Stop() {
    if (OnWorkerThread()) {
        throw std::logic_error("the device host cannot be stopped from one of its own threads");
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && m_workers.empty()) {
            return;
        }
        m_stopping = true;
        m_items.clear();
    }
    m_changed.notify_all();
    for (auto& worker : m_workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    std::lock_guard lock(m_mutex);
    m_workers.clear();
}

bool Scheduler::IsIdle() const {
    std::lock_guard lock(m_mutex);
    return m_items.empty() && m_busyStrands.empty();
}

void Scheduler::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // The earliest due item whose strand is free. Items are walked in due order,
        // so the first one met of a free strand is that strand's earliest.
        Clock::time_point now = Clock::now();
        auto chosen = m_items.end();
        for (auto it = m_items.begin(); it != m_items.end() && it->first.due <= now; ++it) {
            if (!m_busyStrands.count(it->second.strand)) {
                chosen = it;
                break;
            }
        }
        if (chosen == m_items.end()) {
            // Wait for the next item to fall due, or for a strand to come free.
            auto next = std::find_if(m_items.begin(), m_items.end(),
                                     [&](const auto& i) { return i.first.due > now; });
            if (next == m_items.end()) {
                m_changed.wait(lock);
            } else {
                Clock::time_point wake = next->first.due;  // the item may go while we wait
                m_changed.wait_until(lock, wake);
            }
            continue;
        }
        Item item = std::move(chosen->second);
        m_items.erase(chosen);
        m_busyStrands.insert(item.strand);
        lock.unlock();
        try {
            item.work();
        } catch (const std::exception& e) {
            Engine::Log::Error("device host: work on " + item.strand + " failed: " + e.what());
        } catch (...) {
            Engine::Log::Error("device host: work on " + item.strand + " failed");
        }
        item.work = nullptr;  // release captures before taking the lock again
        lock.lock();
        m_busyStrands.erase(item.strand);
        m_changed.notify_all();
    }
}

}  // namespace DeviceHost
