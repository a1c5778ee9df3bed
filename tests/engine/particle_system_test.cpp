/*
 * Runs particle systems inside a live scene for a set number of frames, then checks where the
 * particles are, how many live and what reaches the renderer. Emission, ageing and drawing all
 * happen in frames(), so settings are made before it and results read after it. Sixty frames make
 * a second. Tests that look at drawing put a recording renderer into the director and count calls
 * and quads.
 */
#include "engine/nodes/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
    ParticleSmoke* steam = ParticleSmoke::createWithTotalParticles(100);
    steam->setEmissionRate(120);  // two a frame
    steam->setPosition(384, 205);
    // With no speed and no spread, particles stay exactly on their emission point, which the exact
    // comparisons below depend on.
    steam->setSpeed(0);
    steam->setSpeedVar(0);
    steam->setPosVar({0, 0});
    scene->addChild(steam);
    // Twenty frames at two each make about 40 particles, well under the total of 100, so there is
    // still room to emit after the move.
    frames(20);
    const unsigned before = steam->getParticleCount();
    ASSERT_GT(before, 0u);
    for (Vec2 p : steam->particleWorldPositions()) EXPECT_EQ(p, (Vec2{384, 205}));

    steam->setPosition(100, 51200);  // parked out of sight
    frames(1);
    const std::vector<Vec2> after = steam->particleWorldPositions();
    ASSERT_GT(after.size(), before);
    unsigned left = 0, moved = 0;
    for (Vec2 p : after) {
        if (p == Vec2{384, 205}) ++left;
        if (p == Vec2{100, 51200}) ++moved;
    }
    // Equality also shows that no old particle ran out of life during the extra frame.
    EXPECT_EQ(left, before);  // the old ones where they were
    EXPECT_EQ(moved, after.size() - before);

    // Relative particles go with their emitter.
    steam->setPositionType(ParticleSystem::PositionType::Relative);
    // The type was switched with particles already alive, and it changes where those are reported
    // too: all now sit at the emitter.
    for (Vec2 p : steam->particleWorldPositions()) EXPECT_EQ(p, (Vec2{100, 51200}));
}

TEST_F(ParticleSystemTest, SameStepsGiveTheSameParticles) {
    // Removes its galaxy before returning, so both runs start from the same scene. No seed is set,
    // so it is the default one that has to repeat.
    auto run = [&] {
        ParticleGalaxy* galaxy = ParticleGalaxy::createWithTotalParticles(300);
        galaxy->setPosition(384, 512);
        scene->addChild(galaxy);
        frames(90);
        std::vector<Vec2> out = galaxy->particleWorldPositions();
        galaxy->removeFromParent();
        return out;
    };
    const std::vector<Vec2> first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(ParticleSystemTest, ExplosionBurstsOnceAndRemovesItselfWhenDone) {
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    ParticleExplosion* burst = ParticleExplosion::createWithTotalParticles(100);
    burst->setPosition(384, 512);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    frames(10);  // well past its 0.1 s of emission
    // Inactive means only that emission is over: all 100 particles are still alive at this point.
    EXPECT_EQ(burst->getParticleCount(), 100u);
    EXPECT_FALSE(burst->isActive());
    // Ten frames have been drawn but one call is listed, so the recording covers just the latest
    // frame.
    ASSERT_EQ(renderer.calls.size(), 1u);  // all particles in one call
    EXPECT_EQ(renderer.calls[0].quads.size(), 100u);

    // Leaving the scene drops the scene's hold on the burst. This reference keeps it alive for the
    // checks that follow.
    RefPtr<ParticleExplosion> keep = burst;
    frames(8 * 60);  // every life is over by 7 s
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr);
    director()->setRenderer(nullptr);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsItsTotalTopped) {
    ParticleGalaxy* shower = ParticleGalaxy::createWithTotalParticles(40);
    shower->setDuration(ParticleSystem::kDurationInfinity);
    scene->addChild(shower);
    frames(20 * 60);
    EXPECT_TRUE(shower->isActive());
    // Particles die and are replaced all the time, so the count is held to a range just below the
    // total instead of to one number.
    EXPECT_GT(shower->getParticleCount(), 30u);
    EXPECT_LE(shower->getParticleCount(), 40u);
    // Stops emission only. The living particles play out their lives, hence the ten seconds before
    // the count is checked.
    shower->stopSystem();
    frames(10 * 60);
    EXPECT_EQ(shower->getParticleCount(), 0u);
    EXPECT_EQ(shower->getParent(), scene);  // not asked to remove itself
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ParticleSystemTest, ParkedSystemGoesOnLivingButHandsNothingOver) {
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    // Two systems from the same seed: one in view, one parked far above the window. Their
    // particles go where the emitter goes.
    ParticleGalaxy* shown = ParticleGalaxy::createWithTotalParticles(80);
    ParticleGalaxy* parked = ParticleGalaxy::createWithTotalParticles(80);
    for (ParticleGalaxy* s : {shown, parked}) {
        // Seed, total and type are the same for both systems, so only position can make them
        // differ and their counts can be compared directly.
        s->setSeed(11);
        s->setPositionType(ParticleSystem::PositionType::Relative);
        scene->addChild(s);
    }
    shown->setPosition(384, 512);
    parked->setPosition(384, 51200);
    frames(30);
    ASSERT_GT(shown->getParticleCount(), 0u);
    EXPECT_EQ(parked->getParticleCount(), shown->getParticleCount()) << "still simulated";
    ASSERT_EQ(renderer.windowCalls().size(), 1u) << "only the system in view is submitted";
    // One quad per living particle.
    EXPECT_EQ(renderer.windowCalls()[0]->quads.size(), shown->getParticleCount());

    // Brought back into view, it draws every particle it has.
    parked->setPosition(200, 300);
    // The move shows in the recording only after another frame. The parked system was added
    // second, so its call comes second.
    frames(1);
    ASSERT_EQ(renderer.windowCalls().size(), 2u);
    EXPECT_EQ(renderer.windowCalls()[1]->quads.size(), parked->getParticleCount());
    director()->setRenderer(nullptr);
}

}  // namespace
}  // namespace engine
