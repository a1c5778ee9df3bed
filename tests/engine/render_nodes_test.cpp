// Nodes whose drawing goes beyond one quad: particles and render textures.

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "ScratchDir.h"
#include "WritableFolder.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"

namespace engine::rendertest {
namespace {

TEST_F(RenderTest, ParticleSystemDrawsParticlesWhereItEmittedThem) {
    // Design twice the window, so particle positions go through the projection too.
    openContext(60, 80);
    if (IsSkipped() || HasFatalFailure()) return;
    RefPtr<ParticleSystem> particles = ParticleSystem::createWithTotalParticles(12);
    particles->setSeed(3);
    particles->setTexture(makeTexture(4, 4, [](int, int) { return Color4B{255, 255, 255, 255}; }));
    particles->setEmissionRate(1000);
    particles->setLife(100);
    particles->setSpeed(40);
    particles->setAngleVar(180);
    particles->setStartSize(6);
    particles->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    particles->setStartColor({1, 0, 0, 1});
    particles->setStartColorVar({0, 0, 0, 0});
    particles->setEndColor({1, 0, 0, 1});
    particles->setEndColorVar({0, 0, 0, 0});
    particles->setPosition(60, 80);
    for (int i = 0; i < 30; ++i) particles->update(1.0f / 60);
    ASSERT_EQ(particles->getParticleCount(), 12u);

    renderer_->beginFrame(Size(120, 160), {0, 0, 0, 1});
    particles->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    EXPECT_EQ(renderer_->lastFrameStats().quads, 12u);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1u);
    const Picture picture = frame();
    const std::vector<Vec2> where = particles->particleWorldPositions();
    ASSERT_EQ(where.size(), 12u);
    bool spread = false;
    for (const Vec2& p : where) {
        if (p.distance({60, 80}) > 10) spread = true;
        const int x = static_cast<int>(p.x / 2), y = static_cast<int>((160 - p.y) / 2);
        ASSERT_TRUE(x >= 0 && x < 60 && y >= 0 && y < 80) << "particle left the window";
        EXPECT_PIXEL(picture, x, y, (Color4B{255, 0, 0, 255}), 3);
    }
    EXPECT_TRUE(spread) << "the particles moved away from the emitter";
    // Nothing drawn far from every particle.
    EXPECT_PIXEL(picture, 1, 1, (Color4B{0, 0, 0, 255}), 0);
}

class RenderTextureOnGl : public RenderTest {
  protected:
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        RenderTest::TearDown();
    }
};

TEST_F(RenderTextureOnGl, PartlyTransparentTreeKeepsItsAlphaInThePNG) {
    openContext(64, 64);
    if (IsSkipped() || HasFatalFailure()) return;
    Director::getInstance()->setRenderer(renderer_.get());
    testing::ScratchDir scratch;
    const testing::WritableFolder writable(scratch.dir());

    // A half-transparent blue layer on the left, a red sprite at 3/4 opacity on the right,
    // overlapping in the middle; nothing at the top.
    RefPtr<Node> tree = Node::create();
    LayerColor* layer = LayerColor::create({0, 0, 255, 255}, 20, 8);
    layer->setOpacity(128);
    tree->addChild(layer);
    Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) {
        return Color4B{255, 0, 0, 255};
    }));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);  // 16 × 16
    sprite->setPosition(16, 0);
    sprite->setOpacity(192);
    tree->addChild(sprite);

    RefPtr<RenderTexture> target = RenderTexture::create(32, 16);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(tree);
    target->end();
    ASSERT_TRUE(target->saveToFile("tree.png"));

    Picture saved;
    ASSERT_TRUE(loadPNG(scratch.file("tree.png"), saved));
    ASSERT_EQ(saved.width, 32);
    ASSERT_EQ(saved.height, 16);
    // Rows top down: the layer covers the bottom half on the left.
    EXPECT_PIXEL(saved, 4, 12, (Color4B{0, 0, 255, 128}), 2);
    EXPECT_PIXEL(saved, 4, 4, (Color4B{0, 0, 0, 0}), 0);
    EXPECT_PIXEL(saved, 28, 4, (Color4B{255, 0, 0, 192}), 2);
    // Red at 3/4 over blue at 1/2: alpha 0.75 + 0.5 · 0.25, colour mixed by weight.
    EXPECT_PIXEL(saved, 18, 12, (Color4B{218, 0, 36, 223}), 3);
}

}  // namespace
}  // namespace engine::rendertest
