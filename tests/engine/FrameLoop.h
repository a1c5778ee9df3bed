#pragma once

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Node.h"

namespace engine {

// Tests that drive the shared scheduler at the driver's fixed step, one frame at a time, and
// leave no timers, actions or pooled objects behind for the next test.
class FrameLoopTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override { clearShared(); }
    void TearDown() override { clearShared(); }

    static void clearShared() {
        ActionManager::getInstance().reset();
        Scheduler::getInstance().reset();
        AutoreleasePool::getInstance().drain();
    }

    // One frame as the director runs it: the scheduler, then the pool.
    void frame() {
        ++frameNumber_;
        Scheduler::getInstance().update(kDt);
        AutoreleasePool::getInstance().drain();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A node in the running scene (its actions and timers advance), held by the test.
    static RefPtr<Node> runningNode() {
        RefPtr<Node> node = Node::create();
        node->onEnter();
        return node;
    }

    int frameNumber_ = 0;  // frames run so far in this test
};

}  // namespace engine
