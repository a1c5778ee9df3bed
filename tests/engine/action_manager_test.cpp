/*
 * Checks who keeps a running action alive and when it is stepped, by driving nodes through a
 * simulated loop in which one second is 60 frames. Several cases change the set of actions from a
 * callback, in the middle of the frame that is stepping them. Where lifetime matters, the
 * autorelease pool is drained first, so that only lasting references keep an object alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "FrameLoop.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class ActionManagerTest : public FrameLoopTest {};

// A delay that counts live instances, to see who keeps actions alive.
struct TrackedDelay : DelayTime {
    // Shared by the whole process, so a test that leaves an instance alive would upset the counts
    // of the next one.
    static inline int alive = 0;
    TrackedDelay() { ++alive; }
    ~TrackedDelay() override { --alive; }
    bool init() { return true; }
    // The result is autoreleased: until the pool drains, it stays alive whether or not anything
    // else retains it.
    static TrackedDelay* create(float duration) {
        return createAutoreleased<TrackedDelay>([&](TrackedDelay& d) {
            d.setDuration(duration);
            return true;
        });
    }
};

TEST_F(ActionManagerTest, RunningActionIsRetainedAndReleasedWhenDoneButTheTargetIsNot) {
    RefPtr<Node> node = runningNode();
    // Drops references still waiting in the pool, so that nodeRefs can be compared after the
    // second drain below.
    AutoreleasePool::getInstance().drain();
    const unsigned nodeRefs = node->referenceCount();
    node->runAction(TrackedDelay::create(0.1f));
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(TrackedDelay::alive, 1);
    EXPECT_EQ(node->referenceCount(), nodeRefs);
    // 0.1 s is six frames: the action must survive the fifth and be released on the sixth.
    frames(5);
    EXPECT_EQ(TrackedDelay::alive, 1);
    frame();
    EXPECT_EQ(TrackedDelay::alive, 0);
}

TEST_F(ActionManagerTest, DestroyedNodeTakesItsActionsWithIt) {
    RefPtr<Node> node = runningNode();
    // Kept only as an address to look up once the node is gone; the test must not call through it.
    Node* raw = node.get();
    node->runAction(RepeatForever::create(TrackedDelay::create(0.1f)));
    AutoreleasePool::getInstance().drain();
    node.reset();
    EXPECT_EQ(TrackedDelay::alive, 0);
    EXPECT_EQ(ActionManager::getInstance().numberOfRunningActionsInTarget(raw), 0u);
    frames(3);  // nothing left to step
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsStateAndResumesWhereItWas) {
    RefPtr<Node> node = Node::create();  // not in the running scene
    node->runAction(MoveTo::create(1.0f, Vec2{60, 0}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    // Entering and leaving by hand resumes and pauses the action. Of the 190 frames in this test
    // only 30 + 30 count, which is exactly the one second the move needs.
    node->onEnter();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->onExit();
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->onEnter();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionStoppedByAnEarlierOneInTheSameFrameIsNotSteppedAgain) {
    RefPtr<Node> node = runningNode();
    node->setPosition(0, 0);
    Action* later = nullptr;
    // Added before the move, so its callback comes first on frame 6 and the move gets only five
    // steps. The lambda captures the variable by reference because it is assigned only after the
    // sequence is built.
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([&] { node->stopAction(later); })}));
    later = node->runAction(MoveBy::create(1.0f, Vec2{60, 0}));
    frames(6);
    const float stoppedAt = node->getPositionX();
    EXPECT_NEAR(stoppedAt, 5, 1e-3);  // five steps: the sixth was stopped before it ran
    frames(10);
    EXPECT_EQ(node->getPositionX(), stoppedAt);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbackThatDestroysItsOwnTargetMidSequence) {
    RefPtr<Node> parent = runningNode();
    Node* child = Node::create();
    parent->addChild(child);
    int after = 0;
    // On frame 3 the child removes itself and dies while its own sequence is being stepped; the
    // last call must then never run.
    child->runAction(Sequence::create({DelayTime::create(0.05f),
                                       CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })}));
    // Another node's action later in the frame still runs.
    RefPtr<Node> other = runningNode();
    other->runAction(MoveBy::create(1.0f, Vec2{60, 0}));
    AutoreleasePool::getInstance().drain();  // the parent holds the only reference to the child
    frames(10);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
}

TEST_F(ActionManagerTest, CallbackThatStopsAllActionsOfItsTarget) {
    RefPtr<Node> node = runningNode();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                                    // The second call adds 100, so a total of 1 shows
                                                    // both that the rest of this cycle was dropped and
                                                    // that no other cycle began.
                                                    ++calls;
                                                    node->stopAllActions();
                                                }),
                                                CallFunc::create([&] { calls += 100; })})));
    frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionAddedDuringAFrameFirstStepsOnTheNext) {
    RefPtr<Node> node = runningNode();
    RefPtr<Node> other = runningNode();
    std::vector<float> xs;
    // Frame 3 adds one move to the node being stepped and one to another node. Neither may move
    // until frame 4, when 30 points over 30 frames gives 1.
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                          node->runAction(MoveBy::create(0.5f, Vec2{30, 0}));
                                          other->runAction(MoveBy::create(0.5f, Vec2{30, 0}));
                                      })}));
    frames(3);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(other->getPositionX(), 0);
    frame();
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

TEST_F(ActionManagerTest, TagsFindAndRemoveActions) {
    RefPtr<Node> node = runningNode();
    Action* move = MoveBy::create(1.0f, Vec2{60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1.0f, 90));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    frames(30);
    // The move stopped half-way, at 30 of 60 points, while the untagged rotation ran its full
    // second.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(ActionManagerTest, CleanupOfARemovedChildStopsItsActionsAndTimers) {
    RefPtr<Node> parent = runningNode();
    // This reference keeps the child alive after removal, so its actions and timer stop through
    // cleanup and not through destruction.
    RefPtr<Node> child = Node::create();
    parent->addChild(child);
    int fired = 0;
    child->runAction(MoveBy::create(1.0f, Vec2{60, 0}));
    // An interval of 0 fires on every frame, hence two calls in two frames.
    child->schedule([&](float) { ++fired; }, "tick", 0);
    frames(2);
    child->removeFromParent();
    frames(5);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(child->getPositionX(), 2, 1e-3);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
