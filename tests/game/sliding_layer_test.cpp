#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "frame/GameState.h"
#include "frame/MenuPanel.h"
#include "frame/SlidingLayer.h"

namespace pelindra::testing {
namespace {

// A horizontal shelf 2000 points wide seen through the bottom 200 points of the window.
class Shelf : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        scene_ = engine::Scene::create();
        shelf_ =
            SlidingLayer::create(SlideHorizontal, {2000, 200}, {0, 0, 768, 200}, {40, 40, 90, 255});
        scene_->addChild(shelf_);
        engine::Director::getInstance()->replaceScene(scene_);
        game().frames(1);
    }

    float x() const { return shelf_->getPositionX(); }

    // How far the shelf moves in each of the next n frames.
    std::vector<float> steps(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            const float before = x();
            game().frames(1);
            out.push_back(x() - before);
        }
        return out;
    }

    engine::Scene* scene_ = nullptr;
    SlidingLayer* shelf_ = nullptr;
};

TEST_F(Shelf, ReleasedItGlidesLosingFourPercentAFrameUntilTheStepIsUnderATenth) {
    game().drag({600, 100}, {400, 100}, 10);  // 20 points a frame: a speed of 10 a frame
    EXPECT_FLOAT_EQ(x(), -200 - 9.6f);        // the frame after release already glides
    // The speed each frame is the step the shelf makes in it.
    std::vector<float> glide;
    for (int i = 0; i < 200; ++i) {
        game().frames(1);
        glide.push_back(shelf_->velocity());
    }
    EXPECT_FLOAT_EQ(glide[0], -9.216f);
    EXPECT_NEAR(glide[1], -8.847f, 1e-3);
    std::size_t stopped = 1;
    while (stopped < glide.size() && glide[stopped] != 0) {
        EXPECT_FLOAT_EQ(glide[stopped], glide[stopped - 1] * 0.96f) << stopped;
        ++stopped;
    }
    ASSERT_LT(stopped, glide.size());
    // The last step is the first one under a tenth; the frame after it stands still.
    EXPECT_LT(-glide[stopped - 1], 0.1f);
    EXPECT_GE(-glide[stopped - 2], 0.1f);
    EXPECT_EQ(glide.back(), 0);
}

TEST_F(Shelf, PulledPastItsLeftEndItSpringsBackAQuarterOfTheWayEachFrame) {
    game().drag({300, 100}, {340, 100}, 2);
    // The release frame finds the pull and makes the first quarter step.
    EXPECT_FLOAT_EQ(x(), 30);
    EXPECT_EQ(shelf_->bounceState(), 2);
    const std::vector<float> spring = steps(3);
    EXPECT_FLOAT_EQ(spring[0], -7.5f);
    EXPECT_FLOAT_EQ(spring[1], -5.625f);
    EXPECT_FLOAT_EQ(spring[2], -4.21875f);
    steps(60);
    EXPECT_NEAR(x(), 0, 0.5);
}

// Alone, or beside a second shelf that nobody touches (built after it, so that its frame comes
// later): an idle shelf never says the shelf is at rest while this one is dragged.
TEST_F(Shelf, ATapSetsTempUntilTheNextFrameAndADragUntilTheFrameAfterRelease) {
    struct Case {
        const char* beside;
        bool other, shown;
        engine::Rect window;
    };
    const Case cases[] = {
        {"alone", false, false, {}},
        {"beside a hidden shelf taking no touches", true, false, {0, 0, 768, 200}},
        {"beside a shown shelf with its window elsewhere", true, true, {0, 600, 768, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beside);
        SlidingLayer* other = nullptr;
        if (c.other) {
            other = SlidingLayer::create(SlideHorizontal, {2000, 200}, c.window, {});
            other->setVisible(c.shown);
            other->setTouchEnabled(c.shown);
            scene_->addChild(other);
            game().frames(2);
        }
        game().down({300, 100});
        EXPECT_EQ(state::temp, 2);
        game().frames(1);
        EXPECT_EQ(state::temp, 1);
        game().up({300, 100});

        // Steps of 12 points: each is a move, the first already past the touch slop.
        game().down({300, 100});
        for (int i = 1; i <= 5; ++i) {
            game().move({300.0f - 12 * i, 100});
            game().frames(1);
            EXPECT_EQ(state::temp, 2) << i;
        }
        game().up({240, 100});
        EXPECT_EQ(state::temp, 2);
        game().frames(1);
        EXPECT_EQ(state::temp, 1);
        if (other) other->removeFromParent();
        game().frames(60);
    }
}

// The speed of a drag is what its own frames moved the shelf, however the shelf moved before.
TEST_F(Shelf, AFlickTakesItsSpeedFromItsOwnMoveNotFromBeforeTheGlide) {
    struct Case {
        const char* before;
        engine::Vec2 from, to;
        int framesAfter;
        bool inRange;  // else past the left end, where the release springs back
    };
    const Case cases[] = {
        {"after a glide has ended", {600, 100}, {400, 100}, 400, true},
        {"during a glide", {600, 100}, {400, 100}, 5, true},
        {"during a spring", {300, 100}, {380, 100}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        game().drag(c.from, c.to, 10);
        game().frames(c.framesAfter);
        // One frame of a 12-point move to the right (past the touch slop), then lifted.
        const float start = x();
        game().down({500, 100});
        game().move({512, 100});
        game().frames(1);
        EXPECT_FLOAT_EQ(shelf_->velocity(), 6);
        game().up({512, 100});
        game().frames(1);
        if (c.inRange) {
            EXPECT_GT(x(), start + 12);
        }
        game().frames(400);
        shelf_->setPositionX(0);
    }
}

TEST_F(Shelf, ATouchThatBeginsOutsideTheWindowNeverMovesIt) {
    game().down({300, 500});
    for (int i = 1; i <= 5; ++i) {
        game().move({300.0f - 30 * i, 100});  // into the window
        game().frames(1);
    }
    game().up({150, 100});
    game().frames(5);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(state::temp, 1);
}

TEST_F(Shelf, ChildrenStackDownFromTheTopAndTheContentGrows) {
    auto* tall = SlidingLayer::create(SlideVertical, {200, 100}, {0, 0, 200, 400}, {});
    const float margin = 400 * 0.025f;  // 10
    struct Case {
        float height;
        int alignment;
        engine::Vec2 anchor;
        float x;
    };
    const Case cases[] = {{100, AlignCenter, {0.5f, 0.5f}, 100},
                          {50, AlignLeft, {0, 0.5f}, 200 * 0.04f},
                          {80, AlignRight, {1, 0.5f}, 200 - 200 * 0.04f}};
    std::vector<engine::Node*> added;
    for (const Case& c : cases) {
        engine::Node* n = engine::Node::create();
        n->setContentSize({20, c.height});
        tall->addChildWithSize(n, {20, c.height}, c.alignment);
        added.push_back(n);
        EXPECT_EQ(n->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(n->getPositionX(), c.x);
    }
    const float height = margin + 100 + 50 + 80;
    EXPECT_FLOAT_EQ(tall->getContentSize().height, height);
    EXPECT_FLOAT_EQ(added[0]->getPositionY(), height - margin - 50);
    EXPECT_FLOAT_EQ(added[1]->getPositionY(), height - margin - 100 - 25);
    EXPECT_FLOAT_EQ(added[2]->getPositionY(), height - margin - 150 - 40);
    EXPECT_EQ(added[2]->getTag(), 2);
    EXPECT_FLOAT_EQ(tall->getPositionY(), 400 - height);
}

// A layer that notes when the scene's own touch handling sees a release.
class RecordingLayer : public engine::Layer {
  public:
    static RecordingLayer* create(std::vector<std::string>* events) {
        return engine::createAutoreleased<RecordingLayer>([&](RecordingLayer& l) {
            l.events_ = events;
            return l.init();
        });
    }
    void onTouchesEnded(const std::vector<engine::Touch*>&) override {
        events_->push_back("layer");
    }

  private:
    std::vector<std::string>* events_ = nullptr;
};

TEST_F(Shelf, APanelItemOnTheShelfFiresBeforeTheSceneSeesTheReleaseAndDragsMoveTheShelf) {
    std::vector<std::string> events;
    auto* layer = RecordingLayer::create(&events);
    layer->setTouchEnabled(true);
    scene_->addChild(layer, -1);
    auto* item = engine::MenuItemImage::create("home.png", "home.png",
                                               [&](engine::Ref*) { events.push_back("item"); });
    MenuPanel* panel = MenuPanel::create({item});
    panel->setPosition(300, 100);
    shelf_->addChild(panel);

    game().tap({300, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"item", "layer"}));

    // While the shelf glides, an item still takes a tap where it now is.
    game().drag({500, 100}, {400, 100}, 5);
    events.clear();
    const float itemX = 300 + x();
    game().tap({itemX, 100});
    EXPECT_EQ(events.front(), "item");

    // A drag that begins on the item moves the shelf and carries the item along under the
    // finger, but it is no tap: the item does not fire. The scene still sees the release.
    game().frames(300);
    shelf_->setPositionX(-100);
    game().frames(1);
    const float before = x();
    const float restingX = 300 + before;
    events.clear();
    game().drag({restingX, 100}, {restingX - 100, 100}, 5);
    EXPECT_LT(x(), before - 90);
    EXPECT_EQ(events, (std::vector<std::string>{"layer"}));
    // Where the item is now, a tap fires it again.
    game().frames(300);
    events.clear();
    game().tap({300 + x(), 100});
    EXPECT_EQ(events, (std::vector<std::string>{"item", "layer"}));
}

}  // namespace
}  // namespace pelindra::testing
