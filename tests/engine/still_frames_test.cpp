// Still frames: a frame in which nothing drawn changed draws nothing; every kind of change draws.

#include <functional>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "RenderTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/FontRenderer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Records like RecordingRenderer and, like a window's framebuffer, holds the last frame drawn
// until told it is gone.
class HoldingRenderer final : public testing::RecordingRenderer {
  public:
    void endFrame() override {
        held = true;
        ++ended;
    }
    bool holdsLastFrame() const override { return held; }
    std::uint64_t framesEnded() const override { return ended; }
    void keepFrame() override { ++kept; }
    bool held = false;
    int kept = 0;
    std::uint64_t ended = 0;
};

Texture2D* plainTexture(Color4B colour) {
    return rendertest::makeTexture(4, 4, [colour](int, int) { return colour; });
}

// A small scene of every kind of node, with the renderer, settled so that its frames are still.
class StillFramesTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        director()->setRenderer(&renderer);
        scene = Scene::create();
        backdrop = LayerColor::create({10, 20, 30, 255});
        scene->addChild(backdrop);
        group = Node::create();
        scene->addChild(group);
        red = Sprite::createWithTexture(plainTexture({255, 0, 0, 255}));
        red->setPosition(100, 100);
        group->addChild(red);
        blue = Sprite::createWithTexture(plainTexture({0, 0, 255, 255}));
        blue->setPosition(110, 100);
        group->addChild(blue);
        particles = ParticleSystem::createWithTotalParticles(8);
        particles->setSeed(5);
        particles->setTexture(plainTexture({255, 255, 255, 255}));
        particles->setLife(100);
        particles->setSpeed(30);
        particles->setAngleVar(180);
        particles->setEmissionRate(0);  // idle until a case lets it emit
        particles->setPosition(300, 300);
        scene->addChild(particles);
        if (!FontRenderer::getInstance().fontPathFor("Arial").empty()) {
            label = Label::create("still", "Arial", 20);
            label->setPosition(400, 400);
            scene->addChild(label);
        }
        director()->runWithScene(scene);
        frames(3);
    }

    // Runs one frame; whether it drew, by the director's answer and by what reached the renderer.
    bool frameDrew() {
        const int before = renderer.frames;
        const bool said = director()->mainLoop();
        EXPECT_EQ(said, renderer.frames == before + 1) << "the director's answer and the renderer";
        return said;
    }

    HoldingRenderer renderer;
    RefPtr<Scene> scene;
    RefPtr<LayerColor> backdrop;
    RefPtr<Node> group;
    RefPtr<Sprite> red, blue;
    RefPtr<ParticleSystem> particles;
    RefPtr<Label> label;
};

TEST_F(StillFramesTest, AStillSceneDrawsNothingButItsUpdatesRunEveryFrame) {
    int ticks = 0;
    group->schedule([&](float) { ++ticks; }, "tick", 0);
    const std::uint64_t drawn = director()->getFramesDrawn();
    const std::uint64_t skipped = director()->getFramesSkipped();
    const int kept = renderer.kept;
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(frameDrew()) << "still frame " << i;
    EXPECT_EQ(ticks, 10) << "the timer ran in every still frame";
    EXPECT_EQ(director()->getFramesDrawn(), drawn);
    EXPECT_EQ(director()->getFramesSkipped(), skipped + 10);
    EXPECT_EQ(renderer.kept, kept + 10) << "the renderer was told each frame was kept";
    // A timer that changes what shows is drawn in the frame it fires.
    group->scheduleOnce([&](float) { red->setPositionX(150); }, "move", 0);
    EXPECT_TRUE(frameDrew());
    EXPECT_FALSE(frameDrew());
}

TEST_F(StillFramesTest, EveryKindOfChangeDrawsOnceAndThenTheFrameIsStillAgain) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool needsFont = false;
    };
    const std::vector<Case> cases = {
        {"move", [&] { red->setPosition(101, 100); }},
        {"move by a fraction of a point", [&] { red->setPositionX(red->getPositionX() + 0.01f); }},
        {"scale", [&] { red->setScale(1.5f); }},
        {"rotate", [&] { red->setRotation(10); }},
        {"anchor",
         [&] {
             blue->setAnchorPoint({0.2f, 0.8f});
         }},
        {"tint",
         [&] {
             red->setColor({200, 255, 255});
         }},
        {"fade", [&] { blue->setOpacity(128); }},
        {"hide", [&] { blue->setVisible(false); }},
        {"show", [&] { blue->setVisible(true); }},
        {"swap picture",
         [&] {
             red->setTexture(plainTexture({0, 255, 0, 255}));
         }},
        {"blend", [&] { red->setBlendFunc(BlendFunc::alphaNonPremultiplied()); }},
        {"add child",
         [&] {
             group->addChild(Sprite::createWithTexture(plainTexture({1, 2, 3, 255})));
         }},
        {"remove child", [&] { group->removeChild(blue); }},
        {"put it back", [&] { group->addChild(blue); }},
        {"reorder", [&] { group->reorderChild(red, 5); }},
        {"parent moves", [&] { group->setPosition(5, 5); }},
        {"layer colour",
         [&] {
             backdrop->setColor({11, 20, 30});
         }},
        {"layer size",
         [&] {
             backdrop->setContentSize({700, 1000});
         }},
        {"label text", [&] { label->setString("moved"); }, true},
        {"scene change",
         [&] {
             Scene* next = Scene::create();
             next->addChild(LayerColor::create({10, 20, 30, 255}));
             director()->replaceScene(next);
         }},
    };
    for (const Case& c : cases) {
        if (c.needsFont && !label) continue;  // no font here: the label case cannot be made
        ASSERT_FALSE(frameDrew()) << "still before: " << c.name;
        c.change();
        EXPECT_TRUE(frameDrew()) << c.name << " was not drawn";
        EXPECT_FALSE(frameDrew()) << "still after: " << c.name;
    }
}

TEST_F(StillFramesTest, WhatMovesOnItsOwnDrawsEveryFrameUntilItStops) {
    struct Case {
        const char* name;
        std::function<void()> start;
        int frames;  // how long it moves
    };
    const std::vector<Case> cases = {
        {"action step",
         [&] {
             red->runAction(MoveBy::create(10.0f / 60, {20, 0}));
         },
         10},
        {"rotation action", [&] { blue->runAction(RotateBy::create(6.0f / 60, 30)); }, 6},
        {"particles", [&] { particles->setEmissionRate(1000); }, 12},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(frameDrew()) << "still before: " << c.name;
        c.start();
        for (int i = 0; i < c.frames; ++i) EXPECT_TRUE(frameDrew()) << c.name << ", frame " << i;
    }
    // The actions are done; the particles live on and still move.
    particles->stopSystem();
    particles->resetSystem();
    particles->stopSystem();
    frames(2);
    EXPECT_FALSE(frameDrew()) << "still once everything stopped";
}

TEST_F(StillFramesTest, ARendererThatNoLongerHoldsTheFrameIsDrawnTo) {
    ASSERT_FALSE(frameDrew());
    renderer.held = false;  // a new size, picture area or context
    EXPECT_TRUE(frameDrew());
    EXPECT_FALSE(frameDrew());
    // A renderer handed over afresh has drawn nothing of this scene yet.
    HoldingRenderer other;
    other.held = true;
    director()->setRenderer(&other);
    director()->mainLoop();
    EXPECT_EQ(other.frames, 1);
    director()->setRenderer(&renderer);
    EXPECT_TRUE(frameDrew()) << "back to the first renderer: drawn, whatever it holds";
}

TEST_F(StillFramesTest, DrawingEveryFrameDrawsStillFramesToo) {
    director()->setDrawEveryFrame(true);
    const int kept = renderer.kept;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(frameDrew()) << "frame " << i;
    EXPECT_EQ(renderer.kept, kept);
    director()->setDrawEveryFrame(false);
    EXPECT_FALSE(frameDrew());
}

TEST_F(StillFramesTest, WhatAStillFrameWouldHaveDrawnReachesTheRendererInTheSameOrder) {
    // Drawn after a change: the calls are those the scene hands over, as a direct visit makes them.
    red->setPositionX(120);
    ASSERT_TRUE(frameDrew());
    testing::RecordingRenderer direct;
    direct.beginFrame(director()->getWinSize(), {0, 0, 0, 1});
    scene->visit(direct, AffineTransform::identity());
    ASSERT_EQ(renderer.calls.size(), direct.calls.size());
    for (std::size_t i = 0; i < direct.calls.size(); ++i) {
        EXPECT_EQ(renderer.calls[i].texture, direct.calls[i].texture) << "call " << i;
        EXPECT_EQ(renderer.calls[i].blend, direct.calls[i].blend) << "call " << i;
        ASSERT_EQ(renderer.calls[i].quads.size(), direct.calls[i].quads.size()) << "call " << i;
        for (std::size_t q = 0; q < direct.calls[i].quads.size(); ++q)
            EXPECT_EQ(renderer.calls[i].quads[q].bl.x, direct.calls[i].quads[q].bl.x);
    }
}

}  // namespace
}  // namespace engine

namespace engine::rendertest {
namespace {

void expectSameStats(const RenderStats& a, const RenderStats& b, const char* what) {
    EXPECT_EQ(a.drawCalls, b.drawCalls) << what;
    EXPECT_EQ(a.quads, b.quads) << what;
    EXPECT_EQ(a.pixelsDrawn, b.pixelsDrawn) << what;
    EXPECT_EQ(a.textureBytes, b.textureBytes) << what;
}

// The window's renderer under the director: what a still frame leaves is the picture and the
// figures of the frame drawn before it.
class StillFramesOnGl : public RenderTest {
  protected:
    void SetUp() override {
        openContext(48, 64);
        if (IsSkipped() || HasFatalFailure()) return;
        Director* director = Director::getInstance();
        director->reset();
        view_ = GLView::create({48, 64});
        view_->setDesignResolutionSize(96, 128, ResolutionPolicy::ExactFit);
        director->setOpenGLView(view_);
        director->setFixedDeltaTime(1.0 / 60);
        director->setRenderer(renderer_.get());
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create({0, 0, 80, 255}));
        sprite_ = Sprite::createWithTexture(makeTexture(8, 8, [](int x, int) {
            return Color4B{255, 0, 0, x < 4 ? uint8_t(255) : uint8_t(0)};
        }));
        sprite_->setPosition(40, 60);
        scene->addChild(sprite_);
        director->runWithScene(scene);
    }
    void TearDown() override {
        sprite_.reset();
        Director::getInstance()->reset();
        RenderTest::TearDown();
    }
    static bool frameDrew() { return Director::getInstance()->mainLoop(); }

    RefPtr<GLView> view_;
    RefPtr<Sprite> sprite_;
};

TEST_F(StillFramesOnGl, AStillFrameLeavesThePictureAndTheFiguresOfTheLastOne) {
    ASSERT_TRUE(frameDrew());
    const Picture drawn = frame();
    const RenderStats stats = renderer_->lastFrameStats();
    ASSERT_GT(stats.drawCalls, 0u);
    EXPECT_FALSE(frameDrew());
    EXPECT_TRUE(renderer_->holdsLastFrame());
    EXPECT_EQ(frame().rgba, drawn.rgba) << "the window keeps the picture";
    expectSameStats(renderer_->lastFrameStats(), stats, "a still frame's figures");

    // An off-screen pass before a frame counts in that frame's figures, drawn or not.
    auto offscreenPass = [&] {
        ASSERT_TRUE(renderer_->beginOffscreen(4, 4, {0, 0, 0, 0}));
        const Quad q = quadFor(Rect(0, 0, 4, 4), Color4B{255, 255, 255, 255});
        renderer_->drawQuads(nullptr, BlendFunc::alphaPremultiplied(), &q, 1);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(renderer_->endOffscreen(rgba));
    };
    offscreenPass();
    Director::getInstance()->setDrawEveryFrame(true);
    ASSERT_TRUE(frameDrew());
    const RenderStats withPass = renderer_->lastFrameStats();
    Director::getInstance()->setDrawEveryFrame(false);
    offscreenPass();
    EXPECT_FALSE(frameDrew());
    expectSameStats(renderer_->lastFrameStats(), withPass,
                    "a still frame after an off-screen pass");
    EXPECT_EQ(frame().rgba, drawn.rgba) << "the off-screen pass left the window alone";
}

TEST_F(StillFramesOnGl, ANewSizeAreaOrSurfaceIsDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void()> happen;
    };
    const std::vector<Case> cases = {
        {"the same size again", [&] { renderer_->resize(48, 64); }},
        {"a new size", [&] { renderer_->resize(40, 60); }},
        {"a picture area", [&] { renderer_->setWindowArea(2, 2, 30, 40); }},
        {"a new surface", [&] { renderer_->surfaceRecreated(48, 64); }},
        {"a frame drawn by another",
         [&] {
             renderer_->beginFrame(Size(96, 128), {0, 1, 0, 1});
             renderer_->endFrame();
         }},
    };
    ASSERT_TRUE(frameDrew());
    for (const Case& c : cases) {
        ASSERT_FALSE(frameDrew()) << "still before: " << c.name;
        c.happen();
        EXPECT_TRUE(frameDrew()) << c.name << " was not drawn";
        EXPECT_FALSE(frameDrew()) << "still after: " << c.name;
    }
    // Moving by a texel shows at once.
    const Picture before = frame();
    sprite_->setPositionX(sprite_->getPositionX() + 2);
    ASSERT_TRUE(frameDrew());
    EXPECT_NE(frame().rgba, before.rgba);
}

}  // namespace
}  // namespace engine::rendertest
