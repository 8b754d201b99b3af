/*
 * Exercises the static event registry: callbacks are registered and removed under a name, and
 * publishing hands them the arguments in order of registration. The registry is shared by the
 * whole program and is not cleared here, so each test uses event names of its own. Callbacks
 * capture local variables by reference, which means their events must not be published once the
 * test has ended.
 */
#include "game/OrlinFramework/Event/EventManager.hpp"

#include <gtest/gtest.h>

namespace {

using OrlinFramework::Event::EventArgs;
using OrlinFramework::Event::EventCallback;
using OrlinFramework::Event::EventManager;

TEST(EventManagerTest, PublishingWithoutCallbacksOrAfterRemovingThemAllDoesNothing) {
    int calls = 0;
    EventManager::PublishEvent("event.never-registered", std::nullopt);
    EventCallback count([&](const EventArgs&) { ++calls; });
    EventManager::RegisterEvent("event.emptied", count);
    EventManager::RemoveEvent("event.emptied", count);
    EventManager::PublishEvent("event.emptied", std::vector<std::any>{1});
    EventManager::RemoveEvent("event.unknown", count);  // ignored
    EXPECT_EQ(calls, 0);
}

TEST(EventManagerTest, CallbacksRunInRegistrationOrderAndRemovalTakesTheLastRegistration) {
    std::string order;
    EventCallback a([&](const EventArgs&) { order += "A"; });
    EventCallback b([&](const EventArgs&) { order += "B"; });
    EventManager::RegisterEvent("event.order", a);
    EventManager::RegisterEvent("event.order", b);
    // The same callback may be registered twice and then runs twice.
    EventManager::RegisterEvent("event.order", a);
    EventManager::PublishEvent("event.order", std::nullopt);
    EXPECT_EQ(order, "ABA");

    order.clear();
    EventManager::RemoveEvent("event.order", a);
    EventManager::PublishEvent("event.order", std::nullopt);
    // Taking away the last registration turns A, B, A into A, B; taking away the first would have
    // left B, A.
    EXPECT_EQ(order, "AB");

    order.clear();
    EventCallback lookalike([&](const EventArgs&) { order += "B"; });
    EventManager::RemoveEvent("event.order", lookalike);  // another callback, even if it does the same
    EventManager::PublishEvent("event.order", std::nullopt);
    EXPECT_EQ(order, "AB");
}

TEST(EventManagerTest, ACallbackRemovedDuringAPublishStillSeesThatPublishOut) {
    std::string order;
    EventCallback second([&](const EventArgs&) { order += "2"; });
    EventCallback first([&](const EventArgs&) {
        order += "1";
        EventManager::RemoveEvent("event.self-removing", second);
    });
    EventManager::RegisterEvent("event.self-removing", first);
    EventManager::RegisterEvent("event.self-removing", second);
    EventManager::PublishEvent("event.self-removing", std::nullopt);
    EventManager::PublishEvent("event.self-removing", std::nullopt);
    // The first publish gives 1 and then 2, although 2 was removed in between. The second gives
    // only 1, and its repeated removal is ignored.
    EXPECT_EQ(order, "121");
}

TEST(EventManagerTest, ArgumentsReadAsTheirTypeOrAsDefaultsWhenMissing) {
    // Copied out of the callback so that the arguments can be examined after the publish has
    // returned.
    EventArgs received;
    EventManager::RegisterEvent("event.args", EventCallback([&](const EventArgs& e) { received = e; }));
    EventManager::PublishEvent("event.args", std::vector<std::any>{42, std::string("cash"), std::any()});
    EXPECT_EQ(received.Argument<int>(0), 42);
    EXPECT_EQ(received.Argument<std::string>(1), "cash");
    EXPECT_EQ(received.Argument<std::string>(2), "");  // an absent parameter
    EXPECT_EQ(received.Argument<int>(3), 0);           // past the end
    // A negative index reads as missing, just like one past the end.
    EXPECT_EQ(received.Argument<int>(-1), 0);
    // A default stands in only for a missing value; one that is present with another type throws.
    EXPECT_THROW(received.Argument<std::string>(0), std::invalid_argument);

    EventManager::PublishEvent("event.args", std::nullopt);
    // Publishing without arguments is kept apart from publishing an empty list, yet reads give the
    // same defaults.
    EXPECT_FALSE(received.args.has_value());
    EXPECT_EQ(received.Argument<int>(0), 0);
}

}  // namespace
