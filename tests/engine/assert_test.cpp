// A broken invariant stops a debug build at once, saying which and where.
#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace engine {
namespace {

#ifndef NDEBUG

class EngineAssert : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The dying child echoes its log, so that its last line reaches the test.
void echoed(void (*broken)()) {
    Log::getInstance().setEcho(true);
    broken();
}

TEST_F(EngineAssert, AFalseConditionLogsItsTextWhatAndPlaceThenAborts) {
    EXPECT_DEATH(echoed([] { ENGINE_ASSERT(1 + 1 == 3, "sums"); }),
                 "assertion failed: 1 \\+ 1 == 3 \\(sums\\) at .*assert_test.cpp:[0-9]+");
}

TEST_F(EngineAssert, ATrueConditionDoesNothing) {
    Log::getInstance().clear();
    ENGINE_ASSERT(1 + 1 == 2, "sums");
    EXPECT_TRUE(Log::getInstance().lines().empty());
}

TEST_F(EngineAssert, ANodeAddedUnderItselfOrItsChildStops) {
    EXPECT_DEATH(echoed([] {
                     RefPtr<Node> root = Node::create();
                     root->addChild(root.get());
                 }),
                 "a node added under itself");
    EXPECT_DEATH(echoed([] {
                     RefPtr<Node> root = Node::create();
                     Node* child = Node::create();
                     root->addChild(child);
                     child->addChild(root.get());
                 }),
                 "a node added under itself");
}

#endif

}  // namespace
}  // namespace engine
