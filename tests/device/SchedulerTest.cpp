/*
 * Checks the order, overlap and shutdown of work given to the device host's Scheduler. Work is
 * handed over with a delay and a strand name: one strand runs its work one at a time, while
 * different strands may run together. The tests use atomics and promises to see from outside what
 * the tasks did, as these run away from the test's thread.
 */
#include "device/Scheduler.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace DeviceHost {
namespace {

bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more after the loop, so a condition that came true just as time ran out still
    // counts.
    return done();
}

TEST(Scheduler, WorkOfOneStrandRunsInDueOrderAndNeverAtOnce) {
    Scheduler scheduler(4, 0.001);
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 200; ++i) {
        // Due times interleave with the order of scheduling.
        double due = (i % 2 == 0) ? i : i - 1;
        // Tasks 2 and 3 are both due at 2, so the pair also shows that equal due times keep the
        // order of scheduling.
        scheduler.After(due, "unit", [&, i] {
            // fetch_add returns the value before the addition, so anything but 0 means another
            // task of the strand is still inside.
            if (inside.fetch_add(1) != 0) {
                overlapped = true;
            }
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            inside.fetch_sub(1);
        });
    }
    ASSERT_TRUE(WaitUntil([&] { return scheduler.IsIdle(); }));
    EXPECT_FALSE(overlapped);
    std::vector<int> expected;
    for (int i = 0; i < 200; i += 2) {
        expected.push_back(i);      // due i, scheduled first
        expected.push_back(i + 1);  // same due time, scheduled after
    }
    EXPECT_EQ(order, expected);
}

TEST(Scheduler, DifferentStrandsRunAtTheSameTime) {
    Scheduler scheduler(2, 1.0);
    std::promise<void> bothInside;
    std::atomic<int> inside{0};
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    for (const char* strand : {"a", "b"}) {
        scheduler.After(0, strand, [&, open] {
            // Neither task can leave before the gate opens, so the count reaches 2 only if both
            // run at once.
            if (++inside == 2) {
                bothInside.set_value();
            }
            open.wait();
        });
    }
    // This wait has to come before the gate is opened, or the tasks could pass one after the
    // other.
    EXPECT_EQ(bothInside.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    gate.set_value();
}

TEST(Scheduler, StoppingDropsWorkNotYetStarted) {
    Scheduler scheduler(2, 1.0);
    std::atomic<int> ran{0};
    scheduler.After(3600, "later", [&] { ++ran; });
    scheduler.Stop();
    scheduler.After(0, "after stop", [&] { ++ran; });
    // Idle although two tasks were handed over: neither the one pending at Stop nor the one added
    // afterwards counts as outstanding.
    EXPECT_TRUE(scheduler.IsIdle());
    EXPECT_EQ(ran.load(), 0);
}

TEST(Scheduler, StoppingFromItsOwnWorkIsRefused) {
    Scheduler scheduler(1, 1.0);
    std::promise<std::string> error;
    scheduler.After(0, "s", [&] {
        // Both branches set the promise, so the get() below returns whether Stop throws the
        // logic_error or not.
        try {
            scheduler.Stop();
            error.set_value("");
        } catch (const std::logic_error& e) {
            error.set_value(e.what());
        }
    });
    EXPECT_NE(error.get_future().get(), "");
}

}  // namespace
}  // namespace DeviceHost
