#include "engine/nodes/Menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestPictures.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::flatItem;

// The scene's own layer, taking all touches after the menus, as the game's scenes do.
struct SceneLayer : Layer {
    // Touches are switched on only after the base class has succeeded, and a failure there is
    // passed on.
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { journal->push_back("layer began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { journal->push_back("layer ended"); }
    // Borrowed from the test. It must be set before the first touch, since both handlers use it
    // without a null check.
    std::vector<std::string>* journal = nullptr;
};

// The game's kind of panel: ordinary priority, lets touches through.
struct PassThroughMenu : Menu {
    static PassThroughMenu* create(std::initializer_list<MenuItem*> items) {
        return createAutoreleased<PassThroughMenu>(
            [&](PassThroughMenu& m) { return m.initWithArray(std::vector<MenuItem*>(items)); });
    }

  protected:
    // This and the next override are what set the panel apart from a plain Menu: it reacts to a
    // touch yet does not keep it from the layer.
    int touchPriority() const override { return 0; }
    bool swallowsTouches() const override { return false; }
};

class MenuTest : public testing::EngineTest {
  protected:
    // The layer gets its journal before the scene runs, and one frame passes so that the scene is
    // in place before a test sends touches.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        layer = createAutoreleased<SceneLayer>();
        layer->journal = &journal;
        scene->addChild(layer);
        director()->runWithScene(scene);
        frames(1);
    }

    // An item 100 × 50 at the window centre (its box 334 … 434 × 487 … 537).
    MenuItemImage* item(const std::string& name) {
        return flatItem(100, 50, [this, name](Ref*) { journal.push_back(name + " fired"); });
    }

    // Held by reference count because one test still compares against this scene after the
    // director has replaced it.
    RefPtr<Scene> scene;
    SceneLayer* layer = nullptr;
    std::vector<std::string> journal;
};

TEST_F(MenuTest, ItemFiresOnlyWhenTheFingerIsLiftedOnIt) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves…, up
        bool fires;
    };
    // The item spans 334 … 434 by 487 … 537. So x = 500 is off it, (430, 530) is back on it, and
    // the corner (434, 537) still counts as inside. A touch that begins outside never fires the
    // item, even if it ends there.
    const std::vector<Case> cases{
        {"tap inside", {{384, 512}, {384, 512}}, true},
        {"slides off", {{384, 512}, {500, 512}, {500, 512}}, false},
        {"slides off and back", {{384, 512}, {500, 512}, {430, 530}, {430, 530}}, true},
        {"begins outside", {{600, 512}, {384, 512}, {384, 512}}, false},
        {"edge of the box", {{434, 537}, {434, 537}}, true},
    };
    MenuItemImage* button = item("button");
    Menu* menu = Menu::create({button});
    layer->addChild(menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        down(c.path.front());
        // Only the points between the first and the last are moves. A path of two points is a
        // plain tap and skips the loop.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        // Counts one kind of line instead of comparing the whole journal, because a press that
        // misses the item also leaves lines from the layer.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "button fired"), c.fires ? 1 : 0);
        // The same button serves all the cases, so it has to be unselected again after each
        // release, fired or not.
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(MenuTest, SelectedPictureShowsWhileTheFingerIsOnTheItem) {
    MenuItemImage* button = item("button");
    layer->addChild(Menu::create({button}));
    down({384, 512});
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    // The finger is still down here: the pictures swap back on the move itself, not on the
    // release.
    move({600, 512});
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    up({600, 512});
}

TEST_F(MenuTest, ItemScaleCountsInTheHitTest) {
    struct Case {
        float scale;
        float x;  // tapped at (x, 512)
        bool fires;
    };
    // The unscaled half width is 50. At scale 2 it is 100, so 95 hits; at scale 1 the same point
    // misses. At 0.5 it is 25, so 30 misses and 20 hits.
    for (const Case c : {Case{2, 384 + 95, true}, Case{1, 384 + 95, false},
                         Case{0.5f, 384 + 30, false}, Case{0.5f, 384 + 20, true}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at x " << c.x);
        journal.clear();
        // Takes away the previous case's menu, which would otherwise lie in the same place and
        // could answer the tap.
        layer->removeAllChildren();
        MenuItemImage* button = item("button");
        button->setScale(c.scale);
        layer->addChild(Menu::create({button}));
        tap({c.x, 512});
        if (c.fires)
            EXPECT_THAT(journal, ElementsAre("button fired"));
        else
            EXPECT_THAT(journal, ElementsAre("layer began", "layer ended"));
    }
}

TEST_F(MenuTest, HiddenOrDisabledMenusLetTheTouchThrough) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one
        // switches off a single node, so a failure points to one rule.
        void (*spoil)(Node* holder, Menu* menu, MenuItemImage* item);
    };
    const Case cases[] = {
        {"holder hidden", [](Node* h, Menu*, MenuItemImage*) { h->setVisible(false); }},
        {"menu hidden", [](Node*, Menu* m, MenuItemImage*) { m->setVisible(false); }},
        {"menu disabled", [](Node*, Menu* m, MenuItemImage*) { m->setEnabled(false); }},
        {"item disabled", [](Node*, Menu*, MenuItemImage* i) { i->setEnabled(false); }},
        {"item hidden", [](Node*, Menu*, MenuItemImage* i) { i->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        layer->removeAllChildren();
        Node* holder = Node::create();
        MenuItemImage* button = item("button");
        Menu* menu = Menu::create({button});
        holder->addChild(menu);
        layer->addChild(holder);
        // Applied once the tree is complete, so the menu has to notice the state at touch time,
        // including that of a hidden parent.
        c.spoil(holder, menu, button);
        tap({384, 512});
        EXPECT_THAT(journal, ElementsAre("layer began", "layer ended"));
    }
}

TEST_F(MenuTest, SwallowingMenuKeepsTheTouchFromTheLayer) {
    layer->addChild(Menu::create({item("button")}));
    tap({384, 512});
    // The exact match matters: the layer must see neither the press nor the release.
    EXPECT_THAT(journal, ElementsAre("button fired"));
    journal.clear();
    tap({100, 100});  // on no item: the menu does not claim it
    EXPECT_THAT(journal, ElementsAre("layer began", "layer ended"));
}

TEST_F(MenuTest, OfTwoMenusInOnePlaceTheOneDrawnOnTopTakesTheTouch) {
    layer->addChild(Menu::create({item("below")}));
    // Neither call gives a z, so the order of adding decides and the later menu is on top.
    layer->addChild(Menu::create({item("above")}));
    tap({384, 512});
    EXPECT_THAT(journal, ElementsAre("above fired"));

    // A scene enters in draw order, so z decides even when the lower menu was made later.
    journal.clear();
    Scene* next = Scene::create();
    SceneLayer* nextLayer = createAutoreleased<SceneLayer>();
    nextLayer->journal = &journal;
    // Added first but with z 5 against 1, the reverse of the case above, so going by the order of
    // adding would pick the wrong menu.
    nextLayer->addChild(Menu::create({item("above")}), 5);
    nextLayer->addChild(Menu::create({item("below")}), 1);
    next->addChild(nextLayer);
    director()->replaceScene(next);
    // Without this frame the old scene would still be running and would take the tap.
    frames(1);
    tap({384, 512});
    EXPECT_THAT(journal, ElementsAre("above fired"));
}

TEST_F(MenuTest, PassThroughPanelFiresJustBeforeTheLayerSeesTheRelease) {
    // The panel does not swallow, so the layer hears both press and release. The item fires in
    // between, which lets the layer's release handler rely on what the callback has already done.
    layer->addChild(PassThroughMenu::create({item("swatch")}));
    tap({384, 512});
    EXPECT_THAT(journal, ElementsAre("layer began", "swatch fired", "layer ended"));
}

TEST_F(MenuTest, CallbackMayRemoveItsMenuAndReplaceTheScene) {
    Menu* menu = nullptr;
    // Built with flatItem directly because the callback needs the menu. It captures by reference,
    // so it sees the pointer assigned below, after the button is made.
    MenuItemImage* button = flatItem(100, 50, [&](Ref*) {
        journal.push_back("leaving");
        // Runs while the menu is still delivering the release, so menu and item must outlive their
        // removal until that call has returned.
        menu->removeFromParent();
        Scene* next = Scene::create();
        director()->replaceScene(next);
    });
    menu = Menu::create({button});
    layer->addChild(menu);
    frames(1);  // nothing but the scene holds the menu now
    tap({384, 512});
    EXPECT_THAT(journal, ElementsAre("leaving"));
    // replaceScene only notes the request: the old scene keeps running until the next frame, so
    // the callback never has its scene swapped from under it.
    EXPECT_EQ(director()->getRunningScene(), scene.get());
    frames(1);
    EXPECT_NE(director()->getRunningScene(), scene.get());
    journal.clear();
    // The new scene is empty, so a line in the journal could only come from a node of the old one.
    tap({384, 512});
    EXPECT_TRUE(journal.empty());
}

// An item's pictures are made in the order they are named, normal, selected, disabled, on every
// compiler: that order is the order they draw in and the order the dump lists them.
TEST_F(MenuTest, AnItemsPicturesAreMadeInTheOrderTheyAreNamed) {
    FileUtils::getInstance()->setSearchPaths({PELINDRA_FIXTURES "/images"});
    MenuItemImage* button =
        MenuItemImage::create("grey_2x1.png", "rgba_3x2.png", "palette_trns_2x2.png");
    FileUtils::getInstance()->setSearchPaths({});
    ASSERT_EQ(button->getChildrenCount(), 3u);
    const std::vector<Node*>& pictures = button->getChildren();
    EXPECT_EQ(pictures[0], button->getNormalImage());
    EXPECT_EQ(pictures[1], button->getSelectedImage());
    EXPECT_LT(pictures[0]->getCreationOrder(), pictures[1]->getCreationOrder());
    EXPECT_LT(pictures[1]->getCreationOrder(), pictures[2]->getCreationOrder());
    EXPECT_EQ(button->imageName(), "grey_2x1.png");
}

}  // namespace
}  // namespace engine
