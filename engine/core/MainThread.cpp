/*
 * Keeps a mutex-guarded queue that Post fills and Drain empties, plus the id of the thread treated
 * as main. Log uses that id to choose between direct delivery and a post, while Drain reports
 * failed work through Log.
 */
#include "engine/core/MainThread.hpp"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.hpp"

namespace Engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::atomic<std::thread::id> mainId{};
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

bool MainThread::IsMainThread() {
    Queue& q = TheQueue();
    // A default id names no thread, so the exchange succeeds only while no main thread is set.
    std::thread::id none{};
    std::thread::id self = std::this_thread::get_id();
    // Before the first frame the first thread that asks is taken as the main thread.
    if (q.mainId.compare_exchange_strong(none, self)) {
        return true;
    }
    return q.mainId.load() == self;
}

void MainThread::BindToCurrentThread() {
    TheQueue().mainId.store(std::this_thread::get_id());
}

void MainThread::Drain() {
    Queue& q = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // Swapping frees the mutex before work runs, so an item may call Post; its new work lands
        // in the emptied queue and waits for the next Drain.
        batch.swap(q.items);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Unknown exception in work posted to the main thread");
        }
    }
}

size_t MainThread::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

}  // namespace Engine
