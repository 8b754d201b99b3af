/*
 * Checks the queue that carries work from other threads to the main thread: Post adds a function,
 * Pending counts the waiting ones and the frame-update phase of a Step runs them. Work posted
 * during that phase waits for the next frame, and an exception in one function does not stop the
 * ones behind it.
 */
#include "engine/core/MainThread.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/engine/core/CoreFixture.hpp"

namespace Engine {
namespace {

class MainThreadTest : public Testing::CoreFixture {};

TEST_F(MainThreadTest, PostsFromEightThreadsArriveExactlyOnceAndInOrderPerThread) {
    constexpr int kThreads = 8;
    constexpr int kItems = 10'000;
    Step();  // the test thread runs the frames: it is the main thread
    // The posted functions alone write here and they run on the main thread, so no lock is needed.
    // The references they capture stay valid because Step runs them before this test returns.
    std::vector<std::vector<int>> received(kThreads);
    bool offMainThread = false;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                // t and i are copied, since both will have changed or gone by the time the
                // function runs.
                MainThread::Post([&, t, i] {
                    offMainThread = offMainThread || !MainThread::IsMainThread();
                    received[static_cast<size_t>(t)].push_back(i);
                });
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // With the posters joined and no frame run since, 8 * 10,000 = 80,000 functions must be
    // waiting.
    EXPECT_EQ(MainThread::Pending(), static_cast<size_t>(kThreads * kItems));
    Step();
    EXPECT_EQ(MainThread::Pending(), 0u);
    EXPECT_FALSE(offMainThread);
    for (int t = 0; t < kThreads; ++t) {
        const auto& items = received[static_cast<size_t>(t)];
        // ASSERT stops the test on a wrong count, which keeps the indexing below in range.
        ASSERT_EQ(items.size(), static_cast<size_t>(kItems)) << "thread " << t;
        for (int i = 0; i < kItems; ++i) {
            ASSERT_EQ(items[static_cast<size_t>(i)], i) << "thread " << t;
        }
    }
}

TEST_F(MainThreadTest, WorkPostedWhileTheQueueDrainsRunsInTheNextFrame) {
    std::vector<int64_t> frames;
    MainThread::Post([&] {
        frames.push_back(Time::frameCount());
        // Posted while frame 1 drains the queue, so it records 2.
        MainThread::Post([&] { frames.push_back(Time::frameCount()); });
    });
    Step();
    Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(MainThreadTest, PostedWorkRunsInTheFrameUpdatePhaseAndItsErrorsAreContained) {
    bool inFrameUpdate = false;
    bool laterRan = false;
    // Posted first, so that laterRan also proves that the drain goes on after the exception.
    MainThread::Post([] { throw std::runtime_error("posted work failed"); });
    MainThread::Post([&] {
        inFrameUpdate = FrameLoop::Instance().InPhase(FramePhase::FrameUpdate);
        laterRan = true;
    });
    Step();
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(inFrameUpdate);
}

}  // namespace
}  // namespace Engine
