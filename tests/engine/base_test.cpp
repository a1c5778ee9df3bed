/*
 * Checks what the engine's objects are built on: reference counts and the autorelease pool,
 * rectangles and transforms, the log, and notifications. The pool, the log and the notification
 * center are singletons shared by the whole test program. `Counted::alive` is shared by the Ref
 * tests as well, so each of them has to leave it at zero for the next.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {

struct Counted : Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};

TEST(Ref, PoolDropsItsReferenceWhenDrained) {
    Counted* kept = createAutoreleased<Counted>();
    Counted* dropped = createAutoreleased<Counted>();
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    AutoreleasePool::getInstance().drain();
    // `kept` went into the drain with two references and comes out with one. `dropped` had just
    // the pool's and is deleted, so its pointer must not be followed from here on.
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, HandleRetainsAndReleases) {
    {
        RefPtr<Counted> handle = createAutoreleased<Counted>();
        AutoreleasePool::getInstance().drain();
        EXPECT_EQ(Counted::alive, 1);
        RefPtr<Counted> copy = handle;
        EXPECT_EQ(handle->referenceCount(), 2u);
        handle.reset();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedSetUpReturnsNullAndLeavesNothing) {
    struct Failing : Counted {
        // Runs on an object whose constructor has already counted it, so `alive` at zero shows
        // that the failed object was destroyed again.
        bool init() { return false; }
    };
    EXPECT_EQ(createAutoreleased<Failing>(), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST(Geometry, RectContainsEdgesAndIntersectsTouchingBoxes) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.containsPoint({10, 20}));
    // The far corner is 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_TRUE(r.intersectsRect({40, 60, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({41, 20, 5, 5}));
}

TEST(Geometry, TransformComposesAndInverts) {
    const AffineTransform t = AffineTransform::translation(5, 7) * AffineTransform::scaling(2, 3);
    const Vec2 p = t.apply(Vec2{1, 1});
    // The right-hand transform acts first: 1 * 2 + 5 = 7 and 1 * 3 + 7 = 10. The other order would
    // give 12 and 24.
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 10);
    const Vec2 back = t.inverse().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    const Rect box = t.apply(Rect{0, 0, 10, 10});
    EXPECT_EQ(box, (Rect{5, 7, 20, 30}));
}

TEST(Log, FormatsAndKeepsLinesInOrder) {
    Log::getInstance().clear();
    log("winsize :  x = %3.0f  y = %3.0f", 768.0, 1024.0);
    log("%s", "Tested OK");
    ASSERT_EQ(Log::getInstance().lines().size(), 2u);
    EXPECT_EQ(Log::getInstance().lines()[0], "winsize :  x = 768  y = 1024");
    EXPECT_TRUE(Log::getInstance().contains("Tested OK"));
}

TEST(NotificationCenter, ObserverMayRemoveItselfWhileNotified) {
    auto& center = NotificationCenter::getInstance();
    int calls = 0;
    // Only its address is used, as the key to add and remove by.
    int owner = 0;
    center.addObserver(&owner, "event_come_to_foreground", [&](Ref*) {
        ++calls;
        center.removeAllObservers(&owner);
    });
    center.postNotification("event_come_to_foreground");
    center.postNotification("event_come_to_foreground");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
