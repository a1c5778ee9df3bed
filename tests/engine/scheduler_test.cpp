/*
 * Steps the frame loop at 1/60 s and checks on which frames timers and per-frame updates fire.
 * Callbacks write down frameNumber_ or count their calls, and frames(n) moves time on, so the
 * expectations are exact frame numbers counted from 1. Nodes from runningNode() tick at once,
 * while a node that has not entered stays paused until onEnter(). Tests in which a node must die
 * drain the autorelease pool before stepping, since a reference held there would keep it alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SchedulerTest : public FrameLoopTest {};

struct TimerCase {
    const char* name;
    // Seconds between firings; 0 means every frame.
    float interval;
    // Firings after the first, not the total: 2 gives three firings, on frames 12, 24 and 36.
    unsigned repeat;
    // When not zero, it takes the place of the interval before the first firing: delay 0.5 with
    // interval 0.25 fires on frames 30 and 45. With zero delay the first firing waits one whole
    // interval.
    float delay;
    std::vector<int> firingFrames;  // within the first 200 frames at 1/60 s
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class TimerFiring : public FrameLoopTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFiring, FiresOnExactFrames) {
    const TimerCase& c = GetParam();
    RefPtr<Node> node = runningNode();
    std::vector<int> fired;
    node->schedule([&](float) { fired.push_back(frameNumber_); }, "t", c.interval, c.repeat,
                   c.delay);
    frames(200);
    EXPECT_THAT(fired, ElementsAreArray(c.firingFrames));
    // A timer with a finite count must have removed itself by now, as the finite cases end well
    // before frame 200.
    const bool forever = c.repeat == Scheduler::kRepeatForever;
    EXPECT_EQ(node->isScheduled("t"), forever);
}

// In the off-grid case, firing k comes on the first frame at or past 7.5 * k: 7.5 gives 8, 15
// gives 15, 22.5 gives 23. That needs the overshoot carried into the next interval; starting from
// zero at each firing would give 8, 16, 24. The list ends at 195 because the next firing, at
// 202.5, is beyond the 200 frames.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerFiring,
    ::testing::Values(TimerCase{"OnceAfterOneSecond", 0, 0, 1.0f, {60}},
                      TimerCase{"OnceAfterAFiftieth", 0, 0, 0.05f, {3}},
                      TimerCase{"OnceWithoutDelayIsNextFrame", 0, 0, 0, {1}},
                      TimerCase{"IntervalRepeatedTwice", 0.2f, 2, 0, {12, 24, 36}},
                      TimerCase{"DelayThenInterval", 0.25f, 1, 0.5f, {30, 45}},
                      TimerCase{"EveryFrameForever", 0, Scheduler::kRepeatForever, 0,
                                [] {
                                    std::vector<int> all;
                                    for (int i = 1; i <= 200; ++i) all.push_back(i);
                                    return all;
                                }()},
                      // 0.125 s is seven and a half frames: firings alternate 8 and 7 frames apart.
                      TimerCase{"IntervalOffTheFrameGridDoesNotDrift",
                                0.125f,
                                Scheduler::kRepeatForever,
                                0,
                                {8,   15,  23,  30,  38,  45,  53,  60,  68,  75,  83,  90,  98,
                                 105, 113, 120, 128, 135, 143, 150, 158, 165, 173, 180, 188, 195}}),
    [](const ::testing::TestParamInfo<TimerCase>& p) { return std::string(p.param.name); });

TEST_F(SchedulerTest, ScheduleOnceFiresOnceOnTheSixtiethFrame) {
    RefPtr<Node> node = runningNode();
    std::vector<int> fired;
    std::vector<float> passed;
    node->scheduleOnce(
        [&](float dt) {
            fired.push_back(frameNumber_);
            passed.push_back(dt);
        },
        "changeclass", 1.0f);
    // Stops one frame short to show the timer is not early; the 120 frames after that would reveal
    // a second firing.
    frames(59);
    EXPECT_TRUE(fired.empty());
    frames(120);
    EXPECT_THAT(fired, ElementsAre(60));
    ASSERT_EQ(passed.size(), 1u);
    // The callback receives the time since scheduling, about one second, not the 1/60 s of the
    // frame.
    EXPECT_NEAR(passed[0], 1.0f, 1e-4);
    EXPECT_FALSE(node->isScheduled("changeclass"));
}

TEST_F(SchedulerTest, SchedulingAgainKeepsOneTimerWithTheNewInterval) {
    RefPtr<Node> node = runningNode();
    std::vector<int> first;
    int second = 0;
    node->schedule([&](float) { first.push_back(frameNumber_); }, "wiggle", 1.0f);
    frames(10);
    // Scheduling under a key already in use changes the interval and drops the new callback, so
    // second stays 0 and first goes on being called. The 10 frames already passed are kept: a
    // fresh start would fire on frame 40 instead of 30.
    node->schedule([&](float) { ++second; }, "wiggle", 0.5f);
    frames(110);
    // The time since scheduling still counts: 0.5 s is reached on frame 30.
    EXPECT_THAT(first, ElementsAre(30, 60, 90, 120));
    EXPECT_EQ(second, 0);
    node->unschedule("wiggle");
    EXPECT_FALSE(node->isScheduled("wiggle"));
    frames(60);
    EXPECT_EQ(first.size(), 4u);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimeAndFiresAfterResuming) {
    RefPtr<Node> node = Node::create();  // not running: scheduled paused
    std::vector<int> fired;
    node->scheduleOnce([&](float) { fired.push_back(frameNumber_); }, "later", 1.0f);
    EXPECT_TRUE(Scheduler::getInstance().isTargetPaused(node.get()));
    frames(100);
    EXPECT_TRUE(fired.empty());

    node->onEnter();
    frames(30);
    node->onExit();
    frames(100);
    EXPECT_TRUE(fired.empty());
    node->onEnter();
    // 230 frames have passed by here, 30 of them running. The one-second timer needs 60 running
    // frames, so it is due 30 frames on, at 260.
    frames(60);
    EXPECT_THAT(fired, ElementsAre(260));  // 30 running frames, then 30 more
}

TEST_F(SchedulerTest, PausedTargetsUpdateIsNotCalled) {
    struct Counter : Node {
        int calls = 0;
        void update(float) override { ++calls; }
    };
    RefPtr<Counter> node = createAutoreleased<Counter>();
    // Registered before the node has entered, so the update exists but is paused; onEnter() sets
    // it going without scheduling again.
    node->scheduleUpdate();
    frames(5);
    EXPECT_EQ(node->calls, 0);
    node->onEnter();
    frames(5);
    EXPECT_EQ(node->calls, 5);
    // Pauses a node that is still running, so the pause alone must stop the calls.
    node->pauseSchedulerAndActions();
    frames(5);
    EXPECT_EQ(node->calls, 5);
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfStops) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    node->schedule(
        [&](float) {
            // Removes the timer from inside its own callback, while the scheduler is still working
            // through it.
            if (++calls == 3) node->unschedule("self");
        },
        "self", 0);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, TimerThatDestroysItsTargetStopsEveryTimerOfIt) {
    RefPtr<Node> doomed = runningNode();
    RefPtr<Node> other = runningNode();
    int doomedLater = 0;
    int otherCalls = 0;
    // Kept as a key for the lookup after the node is gone; it must not be dereferenced then.
    Node* raw = doomed.get();
    // The lambda captures the handle by reference. A captured copy would be one more reference,
    // and the reset would not destroy the node.
    doomed->schedule([&](float) { doomed.reset(); }, "destroy", 0);  // last reference goes
    // Due in the same frame as "destroy" and scheduled after it, so it would run on a dead node if
    // the scheduler went on with that target's list.
    doomed->schedule([&](float) { ++doomedLater; }, "after", 0);
    // A timer of another target must get its call in the very frame in which doomed dies, hence
    // three calls in three frames.
    other->schedule([&](float) { ++otherCalls; }, "other", 0);
    AutoreleasePool::getInstance().drain();  // the test's handle is the last reference
    frames(3);
    EXPECT_EQ(doomed.get(), nullptr);
    EXPECT_EQ(doomedLater, 0);
    EXPECT_EQ(otherCalls, 3);
    EXPECT_FALSE(Scheduler::getInstance().isScheduled(raw, "after"));
}

TEST_F(SchedulerTest, UpdateThatDestroysAnotherTargetSkipsIt) {
    struct Killer : Node {
        RefPtr<Node>* victim = nullptr;
        void update(float) override { victim->reset(); }
    };
    struct Counter : Node {
        int* calls = nullptr;
        void update(float) override { ++*calls; }
    };
    int victimCalls = 0;
    RefPtr<Killer> killer = createAutoreleased<Killer>();
    RefPtr<Counter> victim = createAutoreleased<Counter>();
    RefPtr<Node> victimHandle = victim.get();
    // The count lives outside the node, because the node no longer exists when it is checked.
    victim->calls = &victimCalls;
    // Leaves victimHandle as the test's one handle on the node; with this second one still set,
    // the killer's reset would not destroy it.
    victim.reset();
    killer->victim = &victimHandle;
    killer->onEnter();
    victimHandle->onEnter();
    // The lower priority runs first, so the killer acts in the first frame before the victim's
    // update has had a turn. In the second frame it resets a handle that is already empty.
    killer->scheduleUpdate(-1);
    victimHandle->scheduleUpdate(1);
    AutoreleasePool::getInstance().drain();
    frames(2);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(SchedulerTest, WhatIsScheduledDuringAFrameStartsWithTheNext) {
    RefPtr<Node> node = runningNode();
    std::vector<int> innerTimer;
    std::vector<int> innerUpdate;
    RefPtr<Node> updated = runningNode();
    node->scheduleOnce(
        [&](float) {
            // "outer" fires on frame 3, as 0.05 s is three frames. This inner timer has no delay
            // and no repeats, so it fires once, on frame 4, and not within the frame that
            // scheduled it.
            node->schedule([&](float) { innerTimer.push_back(frameNumber_); }, "inner", 0, 0, 0);
            Scheduler::getInstance().scheduleUpdate(
                [&](float) { innerUpdate.push_back(frameNumber_); }, updated.get(), 0, false);
        },
        "outer", 0.05f);
    frames(6);
    EXPECT_THAT(innerTimer, ElementsAre(4));
    EXPECT_THAT(innerUpdate, ElementsAre(4, 5, 6));
}

TEST_F(SchedulerTest, FrameRunsActionsThenUpdatesByPriorityThenTimers) {
    std::vector<std::string> order;
    std::vector<RefPtr<Node>> nodes;
    auto add = [&](const std::string& name, int priority) {
        RefPtr<Node> node = runningNode();
        // The name is captured by value since the callback outlives this call; order belongs to
        // the test and can be taken by reference.
        Scheduler::getInstance().scheduleUpdate([&order, name](float) { order.push_back(name); },
                                                node.get(), priority, false);
        // Holds on to the node after add returns, when its local handle goes.
        nodes.push_back(node);
    };
    RefPtr<Node> timed = runningNode();
    // The timer and the priorities are added out of order on purpose, so the result cannot come
    // from the order of adding. Only the two with priority 0 are expected in the order they were
    // added.
    timed->schedule([&](float) { order.push_back("timer"); }, "t", 0);
    add("p5", 5);
    add("p0-first", 0);
    add("p-3", -3);
    add("p0-second", 0);
    // The sequence takes no time, yet the endless repeat must run it once per frame: "action" is
    // expected a single time.
    timed->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([&] { order.push_back("action"); })})));
    frame();
    EXPECT_THAT(order, ElementsAre("action", "p-3", "p0-first", "p0-second", "p5", "timer"));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOthers) {
    RefPtr<Node> a = runningNode();
    RefPtr<Node> b = runningNode();
    int aCalls = 0, bCalls = 0;
    a->schedule([&](float) { ++aCalls; }, "x", 0);
    a->schedule([&](float) { ++aCalls; }, "y", 0);
    // The same key as one of a's timers: timers are told apart by target and key together, so
    // clearing a must leave this one.
    b->schedule([&](float) { ++bCalls; }, "x", 0);
    a->unscheduleAllCallbacks();
    frames(2);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 2);
    EXPECT_TRUE(b->isScheduled("x"));
    EXPECT_FALSE(a->isScheduled("x"));
}

}  // namespace
}  // namespace engine
