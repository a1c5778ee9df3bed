/*
 * Runs sprite animations on a node and checks which picture shows at which frame, counting 60
 * frames to a second. The fixture owns one small texture, four named sprite frames and a sprite
 * that starts on "original". Most tests wrap an Animation in an Animate action, let the frame loop
 * run and read back the shown name; the last two check frames made from image names and the cache
 * of named animations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/assets/AnimationCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class AnimateTest : public FrameLoopTest {
  protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        texture_ = Texture2D::createWithRGBA(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
        for (const char* name : {"a", "b", "c", "original"}) {
            SpriteFrame* frame = SpriteFrame::create(texture_.get(), Rect{0, 0, 2, 2});
            frame->setName(name);
            frames_.emplace_back(frame);
        }
        node_ = Sprite::createWithSpriteFrame(picture("original"));
        // The sprite has no parent here, so it is entered by hand before actions run on it.
        node_->onEnter();
    }
    void TearDown() override {
        // The sprite goes while the base fixture is still set up, and the cache is dropped so that
        // no animation reaches the next test.
        node_.reset();
        AnimationCache::destroyInstance();
        FrameLoopTest::TearDown();
    }

    SpriteFrame* picture(const std::string& name) const {
        for (const auto& f : frames_)
            if (f->name() == name) return f.get();
        return nullptr;
    }
    std::string shownName() const { return node_->getTexture() ? node_->imageName() : "none"; }

    // The frame the node shows after each of n frames.
    std::vector<std::string> record(int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            frame();
            names.push_back(shownName());
        }
        return names;
    }

    // Frame numbers (1-based, from now) at which the shown picture changed, with the new name.
    std::vector<std::string> switches(int n) {
        // Each name is compared with the one before it: from "original", the names a, a, b give
        // "1:a" and "3:b". The call itself moves the loop on by n frames.
        std::vector<std::string> out;
        std::string last = shownName();
        const std::vector<std::string> names = record(n);
        for (int i = 0; i < n; ++i) {
            if (names[i] != last) out.push_back(std::to_string(i + 1) + ":" + names[i]);
            last = names[i];
        }
        return out;
    }

    RefPtr<Texture2D> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<Sprite> node_;
};

TEST_F(AnimateTest, DelayUnitsDecideWhenEachFrameShows) {
    // 0.9 s a unit over a, a, b: a for 1.8 s, then b for 0.9 s, forever.
    Animation* animation =
        Animation::createWithSpriteFrames({picture("a"), picture("a"), picture("b")}, 0.9f);
    // 0.9f is not exactly 0.9, so the same float is widened here; 3 * 0.9 in double would be off
    // by about 7e-8 and fail.
    EXPECT_DOUBLE_EQ(animation->getDuration(), 3 * double(0.9f));
    node_->runAction(RepeatForever::create(Animate::create(animation)));
    EXPECT_EQ(shownName(), "original");  // nothing changes before the first frame runs
    // One unit is 54 frames, so a holds for 108 and b for 54. A round is 162 frames: b comes at
    // 109, a again at 163, and the fourth round starts at 487.
    EXPECT_THAT(switches(500),
                ElementsAre("1:a", "109:b", "163:a", "271:b", "325:a", "433:b", "487:a"));
}

TEST_F(AnimateTest, LoopsAndUnequalUnits) {
    Animation* animation = Animation::create();
    animation->addSpriteFrame(picture("a"), 2);
    animation->addSpriteFrame(picture("b"));
    animation->addSpriteFrame(picture("c"), 3);
    animation->setDelayPerUnit(0.05f);  // 6, 3 and 9 frames: an 18-frame loop
    animation->setLoops(2);
    node_->runAction(Animate::create(animation));
    // The second loop starts at 19 and is over after 36 frames; c then stays, so the remaining
    // frames add no switch.
    EXPECT_THAT(switches(60), ElementsAre("1:a", "7:b", "10:c", "19:a", "25:b", "28:c"));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, StoppingRestoresTheEarlierFrameOnlyWhenAsked) {
    struct Case {
        bool restore;
        int framesRun;
        const char* shownAfter;
    };
    const Case cases[] = {
        {true, 10, "original"},   // stopped part-way
        {false, 10, "b"},         // stays on the frame it reached
        {true, 100, "original"},  // ran to its end
        {false, 100, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "restore " << c.restore << ", " << c.framesRun);
        // A case without restoring leaves b on the shared sprite, so each case starts from
        // "original" again.
        node_->setDisplayFrame(picture("original"));
        Animation* animation =
            Animation::createWithSpriteFrames({picture("a"), picture("b")}, 0.1f);  // 12 frames
        animation->setRestoreOriginalFrame(c.restore);
        animation->setLoops(2);
        // Two loops of 12 frames end after 24, so 10 frames stop inside the first loop, on b, and
        // 100 go past the end. The reference keeps the finished action alive for stopAction.
        RefPtr<Action> animate = node_->runAction(Animate::create(animation));
        frames(c.framesRun);
        node_->stopAction(animate);
        EXPECT_EQ(shownName(), c.shownAfter);
    }
}

TEST_F(AnimateTest, AnimationThenCallbackInASequence) {
    int called = 0;
    std::string shownWhenCalled;
    Animation* animation = Animation::createWithSpriteFrames(
        {picture("a"), picture("b"), picture("c")}, 0.1f, 15);  // 4.5 s
    node_->runAction(Sequence::create({Animate::create(animation), CallFunc::create([&] {
                                           ++called;
                                           shownWhenCalled = shownName();
                                       })}));
    // Three units of 0.1 s played 15 times take 4.5 s, or 270 frames: the callback still waits
    // after 269 and runs on the next.
    frames(269);
    EXPECT_EQ(called, 0);
    frame();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shownWhenCalled, "c");
}

TEST_F(AnimateTest, LargestLoopCountShowsItsFrameAndNeverEnds) {
    Animation* animation = Animation::createWithSpriteFrames({picture("c")}, 0.2f, 4294967295u);
    // The count is the largest 32-bit unsigned value. 0.2f lies about 3e-9 above 0.2, which so
    // many loops turn into some 13 s, hence the wide tolerance.
    EXPECT_NEAR(animation->getDuration(), 0.2 * 4294967295.0, 1e3);
    node_->runAction(Animate::create(animation));
    frame();
    EXPECT_EQ(shownName(), "c");
    frames(600);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(shownName(), "c");
}

TEST_F(AnimateTest, FrameFromAnImageFileCoversTheWholeTexture) {
    TextureCache::getInstance()->addTexture("wings1.png", texture_.get());
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFileName("wings1.png");
    // A name that cannot be loaded adds no frame, so two calls leave one entry.
    animation->addSpriteFrameWithFileName("no-such-image.png");
    ASSERT_EQ(animation->getFrames().size(), 1u);
    const SpriteFrame* made = animation->getFrames()[0].spriteFrame.get();
    EXPECT_EQ(made->texture(), texture_.get());
    EXPECT_EQ(made->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(made->name(), "wings1.png");
    TextureCache::destroyInstance();
}

TEST_F(AnimateTest, CacheKeepsAnimationsByNameUntilPurged) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* fly = Animation::createWithSpriteFrames({picture("a")}, 0.2f);
    cache->addAnimation(fly, "fly");
    // Draining the pool drops the reference create() left there, so the look-up below relies on
    // the one the cache holds.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(cache->animationByName("fly"), fly);
    EXPECT_EQ(cache->animationByName("swim"), nullptr);

    RefPtr<Animation> held = fly;
    AnimationCache::destroyInstance();
    AnimationCache* fresh = AnimationCache::getInstance();
    EXPECT_EQ(fresh->animationByName("fly"), nullptr);
    EXPECT_EQ(held->getFrames().size(), 1u);  // still alive for whoever holds it

    fresh->addAnimation(held.get(), "fly");
    fresh->removeAnimationByName("fly");
    EXPECT_EQ(fresh->animationByName("fly"), nullptr);
}

}  // namespace
}  // namespace engine
