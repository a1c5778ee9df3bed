/*
 * Runs scenes with sprites and colour layers through the director and looks at the quads that
 * reach a recording renderer in place of a real one. A test builds nodes under the fixture's
 * scene, steps a frame with drawn() and reads positions, texture coordinates, colours and blend
 * modes from the recorded calls. Other tests ask the sprite itself which frame or file it shows.
 * The last two cover what is held back from the renderer: quads that could change nothing and
 * sprites outside the window.
 */
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/engine/ScratchDir.h"
#include "tests/engine/TestPictures.h"

namespace engine {
namespace {

using testing::flatTexture;

class SpriteTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({files.dir()});
        TextureCache::destroyInstance();
        // Set before the scene runs, so that its frames go to the recorder.
        director()->setRenderer(&renderer);
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        // The base class shuts down first, while the renderer handed to the director still exists;
        // members are destroyed after TearDown returns.
        EngineTest::TearDown();
        TextureCache::destroyInstance();
        FileUtils::getInstance()->setSearchPaths({});
    }
    // Steps one frame and returns pointers to the recorder's calls rather than copies, so read
    // them before the next frame is stepped.
    std::vector<const testing::RecordingRenderer::Call*> drawn() {
        frames(1);
        return renderer.windowCalls();
    }

    testing::ScratchDir files;
    testing::RecordingRenderer renderer;
    Scene* scene = nullptr;
};

TEST_F(SpriteTest, DrawsByZThenByCreationAndSkipsHiddenBranches) {
    // Separate textures, so that a recorded call can be matched to its sprite by the texture
    // pointer.
    Texture2D* a = flatTexture(2, 2);
    Texture2D* b = flatTexture(2, 2);
    Texture2D* c = flatTexture(2, 2);
    Texture2D* d = flatTexture(2, 2);
    Sprite* first = Sprite::createWithTexture(a);
    Sprite* second = Sprite::createWithTexture(b);
    Sprite* behind = Sprite::createWithTexture(c);
    Sprite* hiddenChild = Sprite::createWithTexture(d);
    scene->addChild(second, 1);
    scene->addChild(first, 1);  // made first, so drawn first at equal z
    scene->addChild(behind, -1);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(hiddenChild);
    scene->addChild(hidden, 0);

    // Three calls for four sprites: the hidden node leaves out its whole branch, although the
    // child itself is visible.
    const auto calls = drawn();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->texture, c);
    EXPECT_EQ(calls[1]->texture, a);
    EXPECT_EQ(calls[2]->texture, b);
}

TEST_F(SpriteTest, VertexColourIsTintTimesOpacity) {
    struct Case {
        Color3B tint;
        std::uint8_t opacity;
        bool premultiplied;
        Color4B vertex;
    };
    // With premultiplied textures the tint is scaled by the opacity: 200 x 128 / 255 is about
    // 100.4, stored as 100, and likewise 100 gives 50 and 50 gives 25. Without premultiplication
    // the tint stays whole and just the alpha carries the opacity.
    const Case cases[] = {
        {{255, 255, 255}, 255, true, {255, 255, 255, 255}},
        {{249, 92, 156}, 255, true, {249, 92, 156, 255}},
        {{200, 100, 50}, 128, true, {100, 50, 25, 128}},
        {{255, 255, 255}, 0, true, {0, 0, 0, 0}},
        {{200, 100, 50}, 128, false, {200, 100, 50, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "opacity " << int(c.opacity));
        scene->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(
            Texture2D::createWithRGBA(1, 1, {255, 255, 255, 255}, c.premultiplied));
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        const auto calls = drawn();
        // Built directly as well, because the fully clear case has no recorded quad whose colour
        // could be read.
        const Quad quad = sprite->makeQuad(AffineTransform::identity());
        for (const QuadVertex& v : {quad.bl, quad.tr}) EXPECT_EQ(v.color, c.vertex);
        if (c.vertex == Color4B{0, 0, 0, 0}) {
            // It would only blend zeros over what is there: nothing is handed over.
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        for (const QuadVertex& v : {calls[0]->quads[0].bl, calls[0]->quads[0].tr})
            EXPECT_EQ(v.color, c.vertex);
        EXPECT_EQ(calls[0]->blend, c.premultiplied ? BlendFunc::alphaPremultiplied()
                                                   : BlendFunc::alphaNonPremultiplied());
    }
}

TEST_F(SpriteTest, QuadCoversTheContentRectInTheWindow) {
    Sprite* sprite = Sprite::createWithTexture(flatTexture(40, 20));
    sprite->setPosition(100, 200);
    Node* holder = Node::create();
    holder->setPosition(10, 0);
    holder->setScale(2);
    holder->addChild(sprite);
    scene->addChild(holder);
    const auto calls = drawn();
    ASSERT_EQ(calls.size(), 1u);
    const Quad& q = calls[0]->quads[0];
    // The sprite is centred on its position, so it spans 80 to 120 across and 190 to 210 up inside
    // the holder. The holder doubles that and adds 10 to x: 170 to 250 across, 380 to 420 up.
    EXPECT_FLOAT_EQ(q.bl.x, 10 + 2 * 80);
    EXPECT_FLOAT_EQ(q.bl.y, 2 * 190);
    EXPECT_FLOAT_EQ(q.tr.x, 10 + 2 * 120);
    EXPECT_FLOAT_EQ(q.tr.y, 2 * 210);
    // Texture rows count downwards while y goes up, so v is 0 at the top edge and 1 at the bottom.
    EXPECT_FLOAT_EQ(q.tl.u, 0);
    EXPECT_FLOAT_EQ(q.tl.v, 0);
    EXPECT_FLOAT_EQ(q.br.u, 1);
    EXPECT_FLOAT_EQ(q.br.v, 1);
}

TEST_F(SpriteTest, SheetFramesMapTrimAndRotation) {
    Texture2D* sheet = flatTexture(100, 50);
    // A 20 × 10 picture trimmed out of a 30 × 30 one, its centre 3 right and 2 up of the
    // original's; rotated, it lies in the sheet as 10 wide and 20 high at (60, 5).
    SpriteFrame* rotated = SpriteFrame::create(sheet, {60, 5, 20, 10}, true, {3, 2}, {30, 30});
    Sprite* sprite = Sprite::createWithSpriteFrame(rotated);
    // The size before trimming, so layout doesn't depend on how much the sheet cut away.
    EXPECT_EQ(sprite->getContentSize(), (Size{30, 30}));
    // With the anchor in the corner and no position set, the quad's coordinates below can be read
    // straight from the frame.
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    const auto calls = drawn();
    ASSERT_EQ(calls.size(), 1u);
    const Quad& q = calls[0]->quads[0];
    EXPECT_FLOAT_EQ(q.bl.x, 8);   // (30 − 20) / 2 + 3
    EXPECT_FLOAT_EQ(q.bl.y, 12);  // (30 − 10) / 2 + 2
    EXPECT_FLOAT_EQ(q.tr.x, 28);
    EXPECT_FLOAT_EQ(q.tr.y, 22);
    // The picture's top-left corner is the region's top-right, its bottom-left the region's
    // top-left.
    EXPECT_FLOAT_EQ(q.tl.u, 0.7f);
    // The region spans 60 to 70 of 100 across and 5 to 25 of 50 down, hence u between 0.6 and 0.7
    // and v between 0.1 and 0.5.
    EXPECT_FLOAT_EQ(q.tl.v, 0.1f);
    EXPECT_FLOAT_EQ(q.bl.u, 0.6f);
    EXPECT_FLOAT_EQ(q.bl.v, 0.1f);
    EXPECT_FLOAT_EQ(q.br.u, 0.6f);
    EXPECT_FLOAT_EQ(q.br.v, 0.5f);
    EXPECT_FLOAT_EQ(q.tr.u, 0.7f);
    EXPECT_FLOAT_EQ(q.tr.v, 0.5f);
}

TEST_F(SpriteTest, DisplayFrameRoundTrips) {
    Texture2D* sheet = flatTexture(64, 64);
    SpriteFrame* eyes = SpriteFrame::create(sheet, {0, 0, 32, 16});
    eyes->setName("eyes_open.png");
    SpriteFrame* shut = SpriteFrame::create(sheet, {0, 32, 32, 16});
    shut->setName("eyes_shut.png");
    Sprite* sprite = Sprite::createWithSpriteFrame(eyes);
    // Both frames share one texture, so the texture alone can't tell them apart; the rect has to
    // count too.
    EXPECT_TRUE(sprite->isFrameDisplayed(eyes));
    EXPECT_FALSE(sprite->isFrameDisplayed(shut));
    EXPECT_EQ(sprite->imageName(), "eyes_open.png");

    sprite->setDisplayFrame(shut);
    SpriteFrame* shown = sprite->getDisplayFrame();
    ASSERT_NE(shown, nullptr);
    // Compared by rect and name, not by pointer: the sprite need not hand back the very object it
    // was given.
    EXPECT_EQ(shown->rect(), shut->rect());
    EXPECT_EQ(shown->name(), "eyes_shut.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));
    EXPECT_EQ(sprite->imageName(), "eyes_shut.png");
}

TEST_F(SpriteTest, FrameAnimationChangesWhatTheSpriteShows) {
    Texture2D* sheet = flatTexture(64, 64);
    SpriteFrame* moon1 = SpriteFrame::create(sheet, {0, 0, 32, 32});
    SpriteFrame* moon2 = SpriteFrame::create(sheet, {32, 0, 32, 32});
    Sprite* moon = Sprite::createWithSpriteFrame(moon1);
    scene->addChild(moon);
    moon->runAction(Animate::create(Animation::createWithSpriteFrames({moon1, moon2}, 0.5f)));
    // Each picture stays for 0.5 s, so the switch to moon2 is due once that time has passed.
    frames(40);  // past the first half second
    EXPECT_TRUE(moon->isFrameDisplayed(moon2));
    EXPECT_FALSE(moon->isFrameDisplayed(moon1));
}

TEST_F(SpriteTest, FileSpritesAndMissingFiles) {
    ASSERT_TRUE(Image::savePNG(files.file("lips.png"), 6, 4,
                               std::vector<std::uint8_t>(6 * 4 * 4, 255), true));
    Sprite* lips = Sprite::create("lips.png");
    ASSERT_NE(lips, nullptr);
    EXPECT_EQ(lips->getContentSize(), (Size{6, 4}));
    EXPECT_EQ(lips->imageName(), "lips.png");
    EXPECT_EQ(lips->getColor(), Color3B::white());
    EXPECT_EQ(lips->getBlendFunc(), BlendFunc::alphaPremultiplied());

    Log::getInstance().clear();
    Sprite* missing = Sprite::create("no_such_picture.png");
    // A missing file still gives a sprite, just an empty one, so the caller can go on without a
    // null check. One log line tells of it, and nothing is drawn.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), (Size{}));
    EXPECT_EQ(missing->imageName(), "");
    EXPECT_EQ(Log::getInstance().lines().size(), 1u);
    scene->addChild(missing);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(SpriteTest, ColourLayerDrawsOneFlatQuad) {
    LayerColor* shelf = LayerColor::create({10, 20, 30, 128}, 200, 100);
    shelf->setPosition(50, 60);
    scene->addChild(shelf);
    const auto calls = drawn();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->texture, nullptr);
    const Quad& q = calls[0]->quads[0];
    // The layer's colour is premultiplied as well: 10 x 128 / 255 is about 5, and 20 and 30 become
    // 10 and 15. The alpha stays 128.
    EXPECT_EQ(q.bl.color, (Color4B{5, 10, 15, 128}));
    EXPECT_FLOAT_EQ(q.bl.x, 50);
    // The layer grows up and to the right from its position, 60 + 100, and isn't centred on it
    // like a sprite.
    EXPECT_FLOAT_EQ(q.tr.y, 160);
}

TEST_F(SpriteTest, ClearColourLayerIsNotSubmittedUnlessItsBlendCanChangeWhatIsBelow) {
    LayerColor* veil = LayerColor::create({10, 20, 30, 0}, 200, 100);
    scene->addChild(veil);
    EXPECT_TRUE(drawn().empty()) << "zero alpha, premultiplied: nothing to draw";
    // Replacing what is below: zeros clear it.
    veil->setBlendFunc({blend::kOne, blend::kZero});
    // One and zero write the source over what is there, so even a quad of zeros has a visible
    // effect and can't be left out.
    EXPECT_EQ(drawn().size(), 1u);
    veil->setBlendFunc(BlendFunc::alphaPremultiplied());
    veil->setOpacity(1);
    // An alpha of 1 is the smallest that isn't clear, so the quad must be handed over again.
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(SpriteTest, SpriteOutOfTheWindowIsNotSubmittedAndIsAgainWhenBack) {
    Texture2D* t = flatTexture(100, 60);
    Sprite* sprite = Sprite::createWithTexture(t);
    scene->addChild(sprite);
    struct Place {
        Vec2 position;
        bool submitted;
    };
    // The window is 768 x 1024 points; the sprite reaches 50 x 30 either side of its position.
    const Place places[] = {
        {{384, 51200}, false},  // parked
        {{384, 512}, true},     // back in view
        {{-49, 512}, true},     // one point still in
        {{-51, 512}, false},    // just out to the left
        {{384, 1055}, false},   // just out above
        {{819, 1055}, false},   // off the top-right corner
        {{800, 1040}, true},    // a corner still in
    };
    for (const Place& place : places) {
        // One sprite is moved through all the places, so each return to view also shows that being
        // left out once doesn't last.
        sprite->setPosition(place.position);
        const auto calls = drawn();
        EXPECT_EQ(calls.size(), place.submitted ? 1u : 0u)
            << "at " << place.position.x << ", " << place.position.y;
    }
    // A turned sprite is judged by where its corners go, not by its upright box.
    sprite->setPosition(384, 1024 + 45);
    // Upright, the sprite's lower edge is at 1069 - 30 = 1039, above the window.
    EXPECT_TRUE(drawn().empty());
    sprite->setRotation(90);  // now 60 wide, 100 high: its lower half is in the window
    // Turned, it reaches 50 down instead of 30, to 1019, which is below the top edge at 1024.
    EXPECT_EQ(drawn().size(), 1u);
}

}  // namespace
}  // namespace engine
