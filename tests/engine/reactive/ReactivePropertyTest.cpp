/*
 * Checks how a ReactiveProperty tells its subscribers about values: the current one on
 * subscribing, then each change. The later tests cover the harder cases, where a handler assigns
 * again, a handler throws, or the property is destroyed before its subscriptions and derived
 * streams.
 */
#include "engine/reactive/ReactiveProperty.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/task/FrameFixture.hpp"

namespace Engine {
namespace {

TEST(ReactivePropertyTest, SubscribingDeliversTheCurrentValueAtOnceThenEachChange) {
    ReactiveProperty<int> cash(5);
    std::vector<int> seen;
    auto subscription = cash.Subscribe([&](int v) { seen.push_back(v); });
    cash.SetValue(6);
    cash.SetValue(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
}

TEST(ReactivePropertyTest, AssigningAnEqualValueNotifiesNobody) {
    ReactiveProperty<std::string> name("a");
    int notifications = 0;
    auto subscription = name.Subscribe([&](const std::string&) { ++notifications; });
    name.SetValue("a");
    // The single notification comes from subscribing; assigning the equal "a" added none.
    EXPECT_EQ(notifications, 1);
    name.SetValueAndForceNotify("a");
    EXPECT_EQ(notifications, 2);
}

TEST(ReactivePropertyTest, DisposedSubscriptionHearsNoMore) {
    ReactiveProperty<int> value(0);
    std::vector<int> seen;
    auto subscription = value.Subscribe([&](int v) { seen.push_back(v); });
    subscription.Dispose();
    value.SetValue(1);
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_FALSE(value.HasObservers());
}

TEST(ReactivePropertyTest, HandlerThatAssignsAgainLeavesLaterHandlersWithConsistentValues) {
    ReactiveProperty<int> value(0);
    std::vector<int> second;
    // Assigning from inside a handler starts a nested notification that finishes before the outer
    // one resumes.
    auto clamp = value.Subscribe([&](int v) {
        if (v > 10) {
            value.SetValue(10);
        }
    });
    auto record = value.Subscribe([&](int v) { second.push_back(v); });
    value.SetValue(50);
    EXPECT_EQ(value.Value(), 10);
    // On SetValue(50), clamp assigns 10, which reaches record first; the outer round then hands
    // record its own 50. The last value heard is therefore 50 although the property holds 10.
    EXPECT_EQ(second, (std::vector<int>{0, 10, 50}));
}

TEST(ReactivePropertyTest, ThrowingHandlerIsLoggedAndTheOthersStillHear) {
    Testing::LogCapture log;
    ReactiveProperty<int> value(0);
    int heard = 0;
    auto bad = value.Subscribe([](int v) {
        // Throws just for 1, so the initial delivery of 0 during Subscribe goes through.
        if (v == 1) {
            throw std::runtime_error("handler broke");
        }
    });
    auto good = value.Subscribe([&](int) { ++heard; });
    value.SetValue(1);
    // One call for the initial 0 and one for the 1 that made the earlier handler throw.
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(log.Contains("handler broke"));
}

TEST(ReactivePropertyTest, SubscriptionOutlivingThePropertyDisposesSafely) {
    auto value = std::make_unique<ReactiveProperty<int>>(1);
    auto stream = value->Select([](int v) { return v * 2; });
    auto subscription = value->Subscribe([](int) {});
    value.reset();
    subscription.Dispose();
    // The derived stream outlives its source, so subscribing to it must call no handler and return
    // a subscription that is already disposed.
    auto late = stream.Subscribe([](int) { FAIL() << "the property is gone"; });
    EXPECT_TRUE(late.IsDisposed());
}

}  // namespace
}  // namespace Engine
