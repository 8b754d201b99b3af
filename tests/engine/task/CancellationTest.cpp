/*
 * Checks the cancellation tokens used to stop tasks: what registered callbacks do when their
 * source is cancelled, and how they can be removed before, during or alongside that call. Most
 * cases run on one thread and look at a flag or list after Cancel(). The last one uses a second
 * thread to check that removal waits for a callback already in progress.
 */
#include "engine/task/Cancellation.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(CancellationTest, DefaultTokenNeverCancelsAndIgnoresRegistrations) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    bool called = false;
    // A default token has no source behind it, so there is nothing to keep the callback for, and
    // the returned registration is empty.
    auto registration = none.Register([&] { called = true; });
    EXPECT_FALSE(registration.IsRegistered());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    EXPECT_FALSE(called);
}

TEST(CancellationTest, CancelRunsCallbacksOnceInRegistrationOrder) {
    CancellationTokenSource source;
    std::vector<int> order;
    auto a = source.Token().Register([&] { order.push_back(1); });
    auto b = source.Token().Register([&] { order.push_back(2); });
    source.Cancel();
    // The second call finds the source already cancelled and must not run the callbacks again, so
    // the list stays {1, 2}.
    source.Cancel();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(source.Token().IsCancellationRequested());
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTest, RegisteringOnACancelledTokenRunsTheCallbackAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    bool called = false;
    // The callback runs inside Register itself. Nothing is left to remove, so the registration
    // reports that it is not registered.
    auto registration = source.Token().Register([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(registration.IsRegistered());
}

TEST(CancellationTest, DestroyedRegistrationIsNotCalled) {
    CancellationTokenSource source;
    bool called = false;
    {
        // The registration ends with this block and takes its callback with it. Code that needs
        // the callback must keep the registration alive.
        auto registration = source.Token().Register([&] { called = true; });
    }
    source.Cancel();
    EXPECT_FALSE(called);
}

TEST(CancellationTest, CallbackMayUnregisterALaterOneDuringCancel) {
    CancellationTokenSource source;
    bool laterCalled = false;
    // Declared before the first callback, which captures it by reference, and filled in
    // afterwards. Callbacks run in registration order, so the first one removes this one before
    // its turn.
    CancellationRegistration later;
    auto first = source.Token().Register([&] { later.Unregister(); });
    later = source.Token().Register([&] { laterCalled = true; });
    source.Cancel();
    EXPECT_FALSE(laterCalled);
}

TEST(CancellationTest, ThrowingCallbackDoesNotStopTheOthers) {
    CancellationTokenSource source;
    bool secondCalled = false;
    // Registered first, so an exception that ended the loop would keep the second callback from
    // running.
    auto a = source.Token().Register([] { throw std::runtime_error("callback failed"); });
    auto b = source.Token().Register([&] { secondCalled = true; });
    EXPECT_NO_THROW(source.Cancel());
    EXPECT_TRUE(secondCalled);
}

TEST(CancellationTest, LinkedSourceCancelsWithAnyOfItsParents) {
    CancellationTokenSource first;
    CancellationTokenSource second;
    auto linked = CancellationTokenSource::CreateLinked({first.Token(), second.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    second.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    // The link works one way and does not spread: cancelling one parent reaches the linked source
    // but not the other parent.
    EXPECT_FALSE(first.IsCancellationRequested());
}

TEST(CancellationTest, UnregisteringWaitsForACallbackRunningOnAnotherThread) {
    CancellationTokenSource source;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    auto registration = source.Token().Register([&] {
        entered = true;
        // Holds the callback open long enough that an Unregister() which did not wait would return
        // while finished is still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread canceller([&] { source.Cancel(); });
    // Waits until the callback is really running; otherwise Unregister() could simply remove it
    // before it starts.
    while (!entered) {
        std::this_thread::yield();
    }
    // Blocks until the callback is done. A caller can then free whatever the callback uses.
    registration.Unregister();
    EXPECT_TRUE(finished) << "the callback still ran after its registration was gone";
    canceller.join();
}

}  // namespace
}  // namespace Engine
