/*
 * Checks which listeners hear a log message, on which thread and when. Listeners from
 * AddThreadedListener are called on the thread that logs, while those from AddListener are called
 * on the main thread, at once for its own messages and in the next frame for messages from
 * elsewhere. A listener that logs or throws must not keep the others from hearing a message.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace Engine {
namespace {

class LogTest : public Testing::CoreFixture {};

struct Received {
    std::string message;
    LogType type;
    bool onMainThread;
};

TEST_F(LogTest, MainThreadListenerHearsMainThreadMessagesAtOnce) {
    // Running a frame makes the test thread the main thread, so the messages below are delivered
    // directly and need no further step.
    Step();
    std::vector<Received> heard;
    ScopedConnection listener = Log::AddListener([&](const LogMessage& m) {
        heard.push_back({m.message, m.type, MainThread::IsMainThread()});
    });
    Log::Warning("careful");
    Log::Exception(std::runtime_error("broken"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, "careful");
    EXPECT_EQ(heard[0].type, LogType::Warning);
    EXPECT_EQ(heard[1].message, "broken");
    EXPECT_EQ(heard[1].type, LogType::Exception);
}

TEST_F(LogTest, MessagesFromOtherThreadsReachThreadedListenersAtOnceAndMainListenersNextFrame) {
    Step();
    std::mutex mutex;
    std::vector<Received> threaded;
    std::vector<Received> main;
    ScopedConnection a = Log::AddThreadedListener([&](const LogMessage& m) {
        // This listener runs on the worker, so the vector it shares with the test needs the lock.
        // The main-thread listener below fills its vector on the test thread and needs none.
        std::lock_guard lock(mutex);
        threaded.push_back({m.message, m.type, MainThread::IsMainThread()});
    });
    ScopedConnection b = Log::AddListener([&](const LogMessage& m) {
        main.push_back({m.message, m.type, MainThread::IsMainThread()});
    });
    std::thread worker([] { Log::Error("from a worker"); });
    // Once the worker has been joined, its message has been logged, so the checks that follow
    // don't depend on timing.
    worker.join();
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(threaded.size(), 1u);
        EXPECT_FALSE(threaded[0].onMainThread);
    }
    EXPECT_TRUE(main.empty()) << "main-thread listeners wait for the frame";
    Step();
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].message, "from a worker");
    EXPECT_TRUE(main[0].onMainThread);
}

TEST_F(LogTest, ListenerThatLogsOrThrowsDoesNotBreakTheLog) {
    int calls = 0;
    ScopedConnection echo = Log::AddListener([&](const LogMessage& m) {
        ++calls;
        Log::Info("echo of " + m.message);  // would recurse without end
    });
    ScopedConnection thrower =
        Log::AddListener([](const LogMessage&) { throw std::runtime_error("listener"); });
    std::vector<std::string> seen;
    ScopedConnection last = Log::AddListener([&](const LogMessage& m) { seen.push_back(m.message); });
    Log::Info("hello");
    // The bound leaves open how many nested echoes get through and only demands that the recursion
    // stops.
    EXPECT_LT(calls, 10);
    ASSERT_FALSE(seen.empty());
    // This listener was added after the one that throws. An echo is logged while "hello" is still
    // being handed round and may arrive here first, so the last entry is the one checked.
    EXPECT_EQ(seen.back(), "hello");
}

}  // namespace
}  // namespace Engine
