/*
 * Pushes values through the reactive operators and compares what reaches the subscriber with what
 * was sent. The purely synchronous operators are checked by values alone; the timed ones depend on
 * the frame fixture, whose Step and Steps calls move the clock between emissions. Each
 * subscription is held in a local so that it can be disposed or stay in place until the assertions
 * have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.hpp"
#include "engine/reactive/Subject.hpp"
#include "tests/engine/task/FrameFixture.hpp"

namespace Engine {
namespace {

class OperatorTest : public Testing::FrameFixture {};

TEST_F(OperatorTest, SelectWhereAndSkipComposeInOrder) {
    Subject<int> numbers;
    std::vector<std::string> seen;
    // Of 1 to 6, Where passes 2, 4 and 6, Skip then drops the 2, and Select turns the rest into
    // "40" and "60". With Skip placed before Where, the 2 would survive.
    auto subscription = numbers.Where([](int v) { return v % 2 == 0; })
                            .Skip(1)
                            .Select([](int v) { return std::to_string(v * 10); })
                            .Subscribe([&](const std::string& s) { seen.push_back(s); });
    for (int i = 1; i <= 6; ++i) {
        numbers.OnNext(i);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"40", "60"}));
}

TEST_F(OperatorTest, SkipCountsPerSubscription) {
    ReactiveProperty<int> value(0);
    auto skipped = value.Skip(1);
    std::vector<int> first;
    std::vector<int> second;
    // Subscribing delivers the current value at once, and that is the one Skip(1) swallows: 0 for
    // this subscriber, 1 for the later one. A count shared by both would let the second hear 1.
    auto a = skipped.Subscribe([&](int v) { first.push_back(v); });
    value.SetValue(1);
    auto b = skipped.Subscribe([&](int v) { second.push_back(v); });
    value.SetValue(2);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{2}));
}

TEST_F(OperatorTest, DelayFrameDeliversOnTheNthFrameInOrder) {
    Subject<int> events;
    std::vector<std::pair<int, int64_t>> seen;
    auto subscription =
        events.DelayFrame(2).Subscribe([&](int v) { seen.emplace_back(v, Time::frameCount()); });
    Step();  // frame 1
    // Both values are sent in frame 1, so a delay of two frames makes them due in frame 3, still
    // in the order sent.
    events.OnNext(1);
    events.OnNext(2);
    Step();  // frame 2
    EXPECT_TRUE(seen.empty());
    Step();  // frame 3
    EXPECT_EQ(seen, (std::vector<std::pair<int, int64_t>>{{1, 3}, {2, 3}}));
}

TEST_F(OperatorTest, DisposingADelayedSubscriptionDropsValuesOnTheirWay) {
    Subject<int> events;
    int delivered = 0;
    auto subscription = events.DelayFrame(1).Subscribe([&](int) { ++delivered; });
    events.OnNext(1);
    subscription.Dispose();
    Steps(3);
    EXPECT_EQ(delivered, 0);
    // Disposal must also clear the waiting work from the scheduler, not just silence the handler.
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(OperatorTest, ThrottleFirstCountsRealTimeWhileGameTimeIsFrozen) {
    Time::SetTimeScale(0.0f);
    Subject<Unit> clicks;
    std::vector<double> passed;
    auto subscription =
        clicks.ThrottleFirst(0.5).Subscribe([&](Unit) { passed.push_back(Time::realtimeSinceStartup()); });
    clicks.OnNext({});  // t = 0: passes
    Steps(3, 0.1);      // t = 0.3
    clicks.OnNext({});  // 0.3 s after the last pass: dropped
    Steps(6, 0.1);      // t = 0.9
    // The interval runs from the last value that passed, so a dropped click doesn't extend the
    // wait.
    clicks.OnNext({});  // 0.6 s after the dropped one, 0.9 s after the pass: passes
    clicks.OnNext({});  // at once again: dropped
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[1], 0.9, 1e-9);
    EXPECT_EQ(Time::time(), 0.0) << "game time really was frozen";
}

TEST_F(OperatorTest, ThrottleFirstLetsAValueThroughExactlyAtTheInterval) {
    Subject<int> events;
    std::vector<int> passed;
    auto subscription = events.ThrottleFirst(0.5).Subscribe([&](int v) { passed.push_back(v); });
    events.OnNext(1);
    // Five steps of 0.1 s reach the 0.5 s interval exactly; the comparison has to include the
    // boundary.
    Steps(5, 0.1);
    events.OnNext(2);
    EXPECT_EQ(passed, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Engine
