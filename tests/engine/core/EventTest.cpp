/*
 * Checks what Event promises when handlers are added, removed or the event itself is destroyed,
 * above all while Emit is still walking the handlers. Connect returns a Connection that can end
 * the link by hand, and a ScopedConnection ends it when it leaves its scope.
 */
#include "engine/core/Event.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

TEST(EventTest, HandlersRunInConnectionOrder) {
    Event<int> event;
    std::vector<int> calls;
    auto a = event.Connect([&](int v) { calls.push_back(v * 1); });
    auto b = event.Connect([&](int v) { calls.push_back(v * 10); });
    event.Emit(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlerConnectedDuringAnEmitRunsFromTheNextEmit) {
    Event<> event;
    int late = 0;
    std::vector<Connection> connections;
    connections.push_back(event.Connect([&] {
        // The size is 1 only during the first emit, so the late handler is connected once and the
        // second emit raises the count to exactly 1.
        if (connections.size() == 1) {
            connections.push_back(event.Connect([&] { ++late; }));
        }
    }));
    event.Emit();
    EXPECT_EQ(late, 0);
    event.Emit();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, HandlerDisconnectedDuringAnEmitDoesNotRunAfterwards) {
    Event<> event;
    int second = 0;
    Connection secondConnection;
    Connection self;
    int selfCalls = 0;
    // Both connections are captured by reference because they get their values after this handler
    // is made; by the time Emit calls it, they are set.
    self = event.Connect([&] {
        ++selfCalls;
        self.Disconnect();
        secondConnection.Disconnect();
    });
    secondConnection = event.Connect([&] { ++second; });
    event.Emit();
    event.Emit();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, ScopedConnectionDisconnectsAndDisconnectOutlivesTheEvent) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    {
        ScopedConnection scoped = event->Connect([&] { ++calls; });
        event->Emit();
    }
    event->Emit();
    EXPECT_EQ(calls, 1);
    Connection dangling = event->Connect([] {});
    event.reset();
    // The connection is now older than its event, so Disconnect must notice that the event is gone
    // instead of reaching into freed memory.
    EXPECT_NO_FATAL_FAILURE(dangling.Disconnect());
    EXPECT_TRUE(dangling.IsEmpty());
}

TEST(EventTest, HandlersAfterOneThatDestroysTheEventDoNotRun) {
    auto event = std::make_unique<Event<>>();
    bool laterRan = false;
    // The handler frees the event whose Emit is still on the stack, so Emit must not touch the
    // event's members once the handler returns.
    auto a = event->Connect([&] { event.reset(); });
    auto b = event->Connect([&] { laterRan = true; });
    event->Emit();
    EXPECT_FALSE(laterRan);
}

}  // namespace
}  // namespace Engine
