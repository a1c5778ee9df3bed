/*
 * Pins down the frame on which each action ends and the value it leaves on the node, in a
 * simulated loop where one second is 60 frames. Values part-way are compared with a small
 * tolerance, while end values are mostly compared exactly, since a tween must land on its target
 * without float error. A table of cases covers the single tweens with one shared test; the other
 * tests cover stopping, sequences, spawns and repeats, where the start of one action depends on
 * where the last one ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class ActionTiming : public FrameLoopTest {};

TEST_F(ActionTiming, MoveOfThreeTenthsEndsExactlyOnFrameEighteen) {
    RefPtr<Node> node = runningNode();
    // From a start where start + (end - start) * 1 misses the end in float.
    node->setPosition(682.67f, 200);
    node->runAction(MoveTo::create(0.3f, Vec2{-768, 890.43f}));
    // 0.3 s × 60 is 18 frames, so after 17 the node must still be short of the target and the
    // action still running.
    frames(17);
    EXPECT_NE(node->getPosition(), (Vec2{-768, 890.43f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(node->getPosition(), (Vec2{-768, 890.43f}));  // exactly, not nearly
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Each tween over 0.5 s: its value half-way (frame 15) and its exact value at the end (frame 30).
struct TweenCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters and digits.
    const char* name;
    // Runs before the action starts, and so sets the value the tween begins from.
    std::function<void(Node&)> prepare;
    // A factory, so that the action is created inside the running test and not when the table of
    // cases is built.
    std::function<FiniteTimeAction*()> make;
    // Called twice, after frame 15 with false and after frame 30 with true.
    std::function<void(const Node&, bool atEnd)> check;
    // GoogleTest finds this by argument lookup and prints the name in messages in place of the raw
    // bytes of the struct.
    friend void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.name; }
};

class Tween : public FrameLoopTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(Tween, HalfWayAndExactEnd) {
    const TweenCase& c = GetParam();
    RefPtr<Node> node = runningNode();
    c.prepare(*node);
    node->runAction(c.make());
    frames(15);
    c.check(*node, false);
    // Stops at frame 29, where the action must still be running, so that its end is tied to frame
    // 30 and not merely to some frame before it.
    frames(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    c.check(*node, true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Tween,
    ::testing::Values(TweenCase{"MoveBy", [](Node& n) { n.setPosition(10, 10); },
                                [] {
                                    return MoveBy::create(0.5f, Vec2{0.1f, -30});
                                },
                                [](const Node& n, bool end) {
                                    if (end) {
                                        // The sum is written as start plus offset in float,
                                        // because 10 + 0.1f is the exact value expected.
                                        EXPECT_EQ(n.getPosition(), (Vec2{10 + 0.1f, 10 - 30.0f}));
                                    } else {
                                        // Half of -30 added to the start of 10 gives -5.
                                        EXPECT_NEAR(n.getPositionY(), -5, 1e-3);
                                    }
                                }},
                      TweenCase{
                          "ScaleToUniform", [](Node& n) { n.setScale(2, 4); },
                          [] { return ScaleTo::create(0.5f, 1.05f); },
                          [](const Node& n, bool end) {
                              // A tolerance of 0 asks for exact equality at the end. Half-way, x
                              // is (2 + 1.05) / 2 = 1.525 and y is (4 + 1.05) / 2 = 2.525: one
                              // target, but each axis from its own start.
                              EXPECT_NEAR(n.getScaleX(), end ? 1.05f : 1.525f, end ? 0 : 1e-4);
                              EXPECT_NEAR(n.getScaleY(), end ? 1.05f : 2.525f, end ? 0 : 1e-4);
                          }},
                      TweenCase{"ScaleToPerAxis", [](Node& n) { n.setScale(3, 1); },
                                [] { return ScaleTo::create(0.5f, 0.1f, 3); },
                                [](const Node& n, bool end) {
                                    // The axes run in opposite directions: x falls from 3 to 0.1
                                    // through 1.55 while y rises from 1 to 3 through 2.
                                    EXPECT_NEAR(n.getScaleX(), end ? 0.1f : 1.55f, end ? 0 : 1e-4);
                                    EXPECT_NEAR(n.getScaleY(), end ? 3.0f : 2.0f, end ? 0 : 1e-4);
                                }},
                      // From 350 to 10 the short way is +20, through 360; it ends on 10 itself.
                      TweenCase{"RotateToTakesTheShortWay", [](Node& n) { n.setRotation(350); },
                                [] { return RotateTo::create(0.5f, 10); },
                                [](const Node& n, bool end) {
                                    if (end) {
                                        EXPECT_EQ(n.getRotation(), 10.0f);
                                    } else {
                                        EXPECT_NEAR(n.getRotation(), 360, 1e-3);
                                    }
                                }},
                      TweenCase{"RotateToBackwards", [](Node& n) { n.setRotation(90); },
                                [] { return RotateTo::create(0.5f, -90.5f); },
                                [](const Node& n, bool end) {
                                    if (end) {
                                        // The end is the angle asked for, not the equivalent 269.5
                                        // that the upward turn arrives at.
                                        EXPECT_EQ(n.getRotation(), -90.5f);
                                    } else {
                                        // Going straight down would be 180.5 degrees, so the short
                                        // way is 179.5 up; half of that from 90 is 179.75.
                                        EXPECT_NEAR(n.getRotation(), 179.75f,
                                                    1e-3);  // up through 180
                                    }
                                }},
                      TweenCase{"RotateBy", [](Node& n) { n.setRotation(3); },
                                [] { return RotateBy::create(0.5f, -1); },
                                [](const Node& n, bool end) {
                                    EXPECT_NEAR(n.getRotation(), end ? 2.0f : 2.5f, end ? 0 : 1e-4);
                                }},
                      TweenCase{"FadeToZero", [](Node&) {}, [] { return FadeTo::create(0.5f, 0); },
                                [](const Node& n, bool end) {
                                    if (end) {
                                        EXPECT_EQ(n.getOpacity(), 0);
                                    } else {
                                        // Half-way from 255 is 127.5, so the tolerance accepts
                                        // rounding either way.
                                        EXPECT_NEAR(n.getOpacity(), 128, 1);
                                    }
                                }},
                      TweenCase{"FadeUp", [](Node& n) { n.setOpacity(0); },
                                [] { return FadeTo::create(0.5f, 230); },
                                [](const Node& n, bool end) {
                                    if (end) {
                                        EXPECT_EQ(n.getOpacity(), 230);
                                    } else {
                                        EXPECT_NEAR(n.getOpacity(), 115, 1);
                                    }
                                }}),
    [](const ::testing::TestParamInfo<TweenCase>& p) { return std::string(p.param.name); });

TEST_F(ActionTiming, ActionStartedMidWayStartsFromWhereTheNodeIs) {
    RefPtr<Node> node = runningNode();
    node->runAction(MoveTo::create(1.0f, Vec2{600, 0}));
    frames(30);  // half-way: x = 300
    node->stopAllActions();
    node->setPositionY(100);
    // The start is taken when the action begins, here (300, 100), so half of the way to the origin
    // is (150, 50).
    node->runAction(MoveTo::create(0.5f, Vec2{0, 0}));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionTiming, StoppedActionLeavesTheNodeWhereItIs) {
    RefPtr<Node> node = runningNode();
    Action* move = node->runAction(MoveTo::create(1.0f, Vec2{600, 60}));
    frames(20);
    node->stopAction(move);
    const Vec2 stoppedAt = node->getPosition();
    // 20 of 60 frames cover a third of 600.
    EXPECT_NEAR(stoppedAt.x, 200, 1e-3);
    frames(60);
    EXPECT_EQ(node->getPosition(), stoppedAt);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SequenceStartsEachActionWhereThePreviousLeftOff) {
    RefPtr<Node> node = runningNode();
    std::vector<int> called;
    std::vector<Vec2> calledAt;
    node->setPosition(640, 890);
    // The second move is relative, so its result depends on the first having landed: from -768 it
    // passes -718 half-way and ends on -668.
    node->runAction(Sequence::create({
        MoveTo::create(0.5f, Vec2{-768, 853}),
        CallFunc::create([&] {
            called.push_back(frameNumber_);
            calledAt.push_back(node->getPosition());
        }),
        MoveBy::create(0.5f, Vec2{100, 0}),
    }));
    frames(29);
    EXPECT_TRUE(called.empty());
    frame();
    EXPECT_THAT(called, ElementsAre(30));
    EXPECT_THAT(calledAt, ElementsAre(Vec2{-768, 853}));  // the move has landed when it fires
    frames(15);
    EXPECT_NEAR(node->getPositionX(), -718, 1e-3);
    frames(15);
    EXPECT_EQ(node->getPosition(), (Vec2{-668, 853}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, InstantsInASequenceFireExactlyWhenReached) {
    RefPtr<Node> node = runningNode();
    std::vector<std::string> log;
    auto mark = [&](std::string what) {
        // The label is captured by copy because the callback runs long after this lambda has
        // returned; the log outlives both.
        return CallFunc::create(
            [&log, this, what] { log.push_back(what + "@" + std::to_string(frameNumber_)); });
    };
    node->runAction(Sequence::create({mark("a"), DelayTime::create(0.1f), mark("b"), mark("c"),
                                      DelayTime::create(1.0f), mark("d")}));
    frames(100);
    // Instants take no time: "a" fires on the first frame without delaying what follows, and "b"
    // and "c" share frame 6, where the 0.1 s delay ends. The next 60 frames lead to "d" on 66.
    EXPECT_THAT(log, ElementsAre("a@1", "b@6", "c@6", "d@66"));
}

TEST_F(ActionTiming, SpawnLastsAsLongAsTheLongestAndEachEndsAtItsOwnTime) {
    RefPtr<Node> node = runningNode();
    auto* spawn = Spawn::create({MoveTo::create(0.5f, Vec2{30, 40}), FadeTo::create(1.0f, 0)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    frames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{30, 40}));
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    // The move ended on frame 30 while the spawn goes on, so any further write from it would pull
    // the node back to (30, 40).
    node->setPosition(0, 0);  // the finished move no longer touches the node
    frames(29);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatRestartsFromTheTargetEachTime) {
    RefPtr<Node> node = runningNode();
    std::vector<int> ends;
    node->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.25f, Vec2{10, 0}),
                                         CallFunc::create([&] { ends.push_back(frameNumber_); })}),
                       3));
    // Runs far past frame 45, where the third round of 15 frames ends, to show that no fourth
    // begins. Each round moves on from the last, giving 3 × 10 = 30.
    frames(100);
    EXPECT_THAT(ends, ElementsAre(15, 30, 45));
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverKeepsCycleLengthOffTheFrameGrid) {
    // 0.125 s cycles are seven and a half frames: the n-th cycle must end on the first frame
    // at or after n × 7.5, for a thousand cycles.
    RefPtr<Node> node = runningNode();
    std::vector<int> ends;
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.125f), CallFunc::create([&] { ends.push_back(frameNumber_); })})));
    frames(7500);
    ASSERT_EQ(ends.size(), 1000u);
    // In integers, (15n + 1) / 2 rounds n × 7.5 up: 8, 15, 23, 30. If the half frame left over
    // from a cycle were dropped, the second would end on 16 and the error would grow with every
    // cycle.
    for (int n = 1; n <= 1000; ++n) ASSERT_EQ(ends[n - 1], (15 * n + 1) / 2) << "cycle " << n;
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ForeverDriftingCloudLandsOnItsPointsEveryCycle) {
    RefPtr<Node> cloud = runningNode();
    cloud->setPosition(640, 890.43f);
    const Vec2 left{-768, 853.33f};
    const Vec2 right{1536, 853.33f};
    // The first leg starts from the node's own position and every later one from the other point,
    // so a start kept from the first cycle would put later legs in the wrong place half-way.
    cloud->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(8, left), MoveTo::create(8, right)})));
    for (int cycle = 0; cycle < 10; ++cycle) {
        // Each leg of 8 s is 480 frames; the way back is split in two to check the midpoint, (-768
        // + 1536) / 2 = 384.
        frames(480);
        ASSERT_EQ(cloud->getPosition(), left) << "cycle " << cycle;
        frames(240);
        ASSERT_NEAR(cloud->getPositionX(), (left.x + right.x) / 2, 1e-2);
        frames(240);
        ASSERT_EQ(cloud->getPosition(), right) << "cycle " << cycle;
    }
}

TEST_F(ActionTiming, PulseSequenceScalesAndComesBack) {
    RefPtr<Node> star = runningNode();
    star->setScale(2);
    star->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.5f, 1.0f), ScaleTo::create(1.5f, 1.05f)})));
    frames(90);
    EXPECT_EQ(star->getScale(), 1.0f);
    frames(90);
    EXPECT_EQ(star->getScale(), 1.05f);
    frames(45);
    // The second cycle shrinks from 1.05, where the first ended, and not from the initial 2:
    // half-way to 1 is 1.025.
    EXPECT_NEAR(star->getScale(), 1.025f, 1e-4);
}

}  // namespace
}  // namespace engine
