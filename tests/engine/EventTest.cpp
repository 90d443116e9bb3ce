/*
 * Checks how long a handler stays on an Event and what ends it. The tests subscribe lambdas that
 * count or log, then drop a handler by resetting or overwriting its Subscription, by destroying
 * the component that holds it, or by destroying the event itself, in two cases while a raise is
 * running. The counts and logs show which handlers still ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Engine.h"
#include "engine/Event.h"

namespace quorvel {
namespace {

TEST(Event, SubscribeAndUnsubscribeDuringARaise) {
    Event<int> event;
    std::vector<std::string> calls;
    std::optional<Subscription> second;
    std::optional<Subscription> late;
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.reset();  // removed during the raise: not called afterwards
        // Without this check the second raise would replace the late handler before its turn to
        // log.
        if (!late)
            late = event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Raise(1);
    // "late" is absent: a handler added during a raise waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Event, ResetAndMovedSubscriptionsKeepExactlyOneHandler) {
    Event<> event;
    int count = 0;
    Subscription a = event.Subscribe([&] { ++count; });
    Subscription b = std::move(a);
    EXPECT_FALSE(a.Active());
    event.Raise();
    b = event.Subscribe([&] { count += 10; });  // replaces the old handler
    event.Raise();
    // 1 from the first raise and 10 from the second; a replaced handler still in place would give
    // 12.
    EXPECT_EQ(count, 11);
    EXPECT_EQ(event.ListenerCount(), 1u);
    b.Reset();
    EXPECT_FALSE(event.HasListeners());
}

// The emitter owns its handlers: when it dies they go with it (and what they captured), and
// the subscription that outlives it is inactive and resets without touching freed memory.
TEST(Event, SubscriptionOutlivingTheEmitterIsHarmless) {
    auto captured = std::make_shared<int>(0);
    Subscription s;
    {
        Event<> event;
        s = event.Subscribe([captured] { ++*captured; });
        EXPECT_TRUE(s.Active());
        // One owner is the test, the other the copy inside the handler.
        EXPECT_EQ(captured.use_count(), 2);
    }
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(captured.use_count(), 1);
    s.Reset();
    EXPECT_FALSE(s.Active());
}

class Listener : public Component {
public:
    explicit Listener(Event<>& e, int& count) : subscription_(e.Subscribe([&count] { ++count; })) {}

private:
    Subscription subscription_;
};

TEST(Event, ADestroyedListenersSubscriptionIsGone) {
    HeadlessDriver driver;
    Event<> event;
    int count = 0;
    ViewObject& o = Instantiate(
        {"Listener", {}, [&](ViewObject& r) { r.AddComponent<Listener>(event, count); }});
    event.Raise();
    ViewObject::DestroyImmediate(o);
    event.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, HandlerMayDestroyTheEmitter) {
    auto event = std::make_unique<Event<>>();
    int count = 0;
    Subscription a = event->Subscribe([&] {
        ++count;
        event.reset();
    });
    Subscription b = event->Subscribe([&] { ++count; });
    event->Raise();
    // The raise goes on to the second handler although the first has destroyed the event.
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace quorvel
