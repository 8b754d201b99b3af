/*
 * Checks when a subscription ends and what handlers hear if the set of subscribers changes. AddTo
 * hands a subscription to an owner, a cancellation token or a CompositeDisposable, and the end of
 * that holder ends the subscription. Other tests subscribe or dispose in the middle of an emit,
 * and the last one checks that MessageBroker picks its receivers by message type.
 */
#include "engine/reactive/Subscription.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/reactive/MessageBroker.hpp"
#include "engine/reactive/ReactiveProperty.hpp"
#include "engine/reactive/Subject.hpp"

namespace Engine {
namespace {

// Stands in for a scene component: its token is cancelled when it is destroyed.
class FakeComponent {
public:
    // Cancelling here is what ends the subscriptions tied to this object through DestroyToken.
    ~FakeComponent() { m_destroyed.Cancel(); }
    CancellationToken DestroyToken() const { return m_destroyed.Token(); }

private:
    CancellationTokenSource m_destroyed;
};

TEST(SubscriptionTest, AddToEndsTheSubscriptionWithItsOwner) {
    ReactiveProperty<int> value(0);
    std::vector<int> seen;
    auto owner = std::make_unique<FakeComponent>();
    value.Subscribe([&](int v) { seen.push_back(v); }).AddTo(owner.get());
    value.SetValue(1);
    // Destroying the owner cancels its token, so the 2 assigned next finds no observers.
    owner.reset();
    value.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_FALSE(value.HasObservers());
}

TEST(SubscriptionTest, AddToAnOwnerByReferenceOrAnAlreadyCancelledTokenWorks) {
    Subject<int> events;
    int heard = 0;
    {
        FakeComponent owner;
        // AddTo takes the owner by reference here; leaving the block destroys it before the next
        // emit.
        events.Subscribe([&](int) { ++heard; }).AddTo(owner);
        events.OnNext(1);
    }
    CancellationTokenSource gone;
    gone.Cancel();
    // With the token already cancelled, the subscription ends at once, so the 2 is not heard and
    // the count stays at 1.
    events.Subscribe([&](int) { ++heard; }).AddTo(gone.Token());
    events.OnNext(2);
    EXPECT_EQ(heard, 1);
}

TEST(SubscriptionTest, CompositeDisposableEndsEverythingAndLaterAdditionsAtOnce) {
    Subject<int> events;
    int heard = 0;
    CompositeDisposable bag;
    events.Subscribe([&](int) { ++heard; }).AddTo(bag);
    events.Subscribe([&](int) { ++heard; }).AddTo(bag);
    events.OnNext(1);
    bag.Dispose();
    // A disposed bag stays closed: what is added now is disposed immediately instead of being
    // stored. The count of 2 comes from the two earlier handlers hearing the 1.
    events.Subscribe([&](int) { ++heard; }).AddTo(bag);
    events.OnNext(2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(SubscriptionTest, HandlerAddedDuringAnEmitHearsOnlyLaterValues) {
    Subject<int> events;
    std::vector<int> late;
    Subscription lateSubscription;
    auto adder = events.Subscribe([&](int) {
        // A default-constructed Subscription reports itself as disposed, so this condition holds
        // on the first emit and not on the second, which keeps it to one late handler.
        if (lateSubscription.IsDisposed()) {
            lateSubscription = events.Subscribe([&](int v) { late.push_back(v); });
        }
    });
    events.OnNext(1);
    events.OnNext(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(SubscriptionTest, HandlerRemovedDuringAnEmitIsNotCalledAfterwards) {
    Subject<int> events;
    int secondCalls = 0;
    Subscription second;
    // Captures second by reference because it is assigned only on the next line. Handlers run in
    // subscription order, so this one disposes the other before its turn in the same emit.
    auto first = events.Subscribe([&](int) { second.Dispose(); });
    second = events.Subscribe([&](int) { ++secondCalls; });
    events.OnNext(1);
    EXPECT_EQ(secondCalls, 0);
}

struct UserInfo {
    int id;
};
struct Derived : UserInfo {};

TEST(SubscriptionTest, MessageBrokerDeliversByExactType) {
    MessageBroker broker;
    std::vector<int> ids;
    auto subscription = broker.Receive<UserInfo>().Subscribe([&](const UserInfo& u) { ids.push_back(u.id); });
    broker.Publish(UserInfo{7});
    // Although Derived converts to UserInfo, it is a different message type; matching by base
    // would add an id of 0 to the list.
    broker.Publish(Derived{});
    broker.Publish(42);  // nobody receives ints: nothing happens
    EXPECT_EQ(ids, std::vector<int>{7});
    subscription.Dispose();
    broker.Publish(UserInfo{8});
    EXPECT_EQ(ids, std::vector<int>{7});
}

}  // namespace
}  // namespace Engine
