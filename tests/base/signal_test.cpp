#include "base/signal.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ref.h"

namespace cinder {
namespace {

struct Listener : Tracked {
    void Note(const std::string& news) { heard += news; }
    void Count() { heard += '#'; }

    std::string heard;
};

TEST(Ref, TestsFalseAndThrowsAfterDeathButStaysAKey) {
    auto listener = std::make_unique<Listener>();
    const Ref<Listener> ref = *listener;
    const std::map<Ref<Listener>, int> ages{{ref, 3}};
    listener = std::make_unique<Listener>();

    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->Count(), DeadReference);
    EXPECT_TRUE(ages.contains(ref));
    EXPECT_FALSE(ages.contains(*listener));
}

TEST(Signal, HandlersRunInOrderUntilRemovedByMethodOwnerOrDeath) {
    Signal<std::string> signal;
    auto listener = std::make_unique<Listener>();
    signal.Subscribe(*listener, &Listener::Note);
    signal.Subscribe(*listener, &Listener::Count);
    signal.Raise("a");
    signal.Unsubscribe(*listener, &Listener::Count);
    signal.Raise("b");
    signal.Unsubscribe(*listener);
    signal.Raise("c");
    EXPECT_EQ(listener->heard, "a#b");

    signal.Subscribe(*listener, &Listener::Note);
    listener.reset();
    EXPECT_FALSE(signal.HasSubscribers());
    signal.Raise("d");
}

// Departs from the connection's events, which call a handler subscribed twice twice until one unsubscribe takes off
// its last copy: here an owner's unsubscribing ends all its subscriptions of that method, so a window that subscribed
// twice when enabled twice is quiet once it is disabled.
TEST(Signal, AnOwnersUnsubscribeEndsEveryCopyOfItsHandler) {
    Signal<std::string> signal;
    Listener listener;
    signal.Subscribe(listener, &Listener::Note);
    signal.Subscribe(listener, &Listener::Note);
    signal.Raise("a");
    signal.Unsubscribe(listener, &Listener::Note);
    signal.Raise("b");
    EXPECT_EQ(listener.heard, "aa");
}

// Departs from the connection's events, whose raise calls the handlers of the list it read, one unsubscribed meanwhile
// too: here a handler removed during a raise is not called, so an owner that lets go is never called after.
TEST(Signal, ChangesDuringARaiseAreSafe) {
    Signal<int> signal;
    std::string calls;
    Subscription first;
    Subscription second;
    first = signal.Subscribe([&] {
        first.Cancel();
        second.Cancel();
        signal.Subscribe([&](int round) { calls += "added" + std::to_string(round) + " "; });
        signal.Raise(2);
    });
    second = signal.Subscribe([&] { calls += "removed "; });
    signal.Subscribe([&](int round) { calls += "kept" + std::to_string(round) + " "; });
    signal.Raise(1);
    EXPECT_EQ(calls, "kept2 added2 kept1 ");
}

TEST(Signal, ACancelEndsItsOwnSubscriptionAloneAndLetsGoOfItsHandler) {
    Signal<> signal;
    std::string calls;
    std::vector<Subscription> subscriptions;
    for (const char name : std::string("abcde"))
        subscriptions.push_back(signal.Subscribe([&, name] { calls += name; }));
    const auto held = std::make_shared<int>();
    Subscription holder = signal.Subscribe([held] {});
    // The oldest, one among the others, the newest but one, and one of them again.
    for (const size_t index : {0, 2, 3, 2}) subscriptions[index].Cancel();
    signal.Raise();
    EXPECT_EQ(calls, "be");
    holder.Cancel();
    EXPECT_EQ(held.use_count(), 1);
    subscriptions[4].Cancel();
    signal.Raise();
    EXPECT_EQ(calls, "beb");
}

TEST(Signal, AHandlerMayDestroyTheSignal) {
    auto signal = std::make_unique<Signal<>>();
    Subscription subscription = signal->Subscribe([&] { signal.reset(); });
    signal->Subscribe([] { FAIL(); });
    signal->Raise();
    subscription.Cancel();
}

}  // namespace
}  // namespace cinder
