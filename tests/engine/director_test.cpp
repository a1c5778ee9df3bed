/*
 * Steps the director frame by frame and checks when scenes are swapped, freed, drawn and given
 * input. A scene handed to `runWithScene` or `replaceScene` waits for the next frame, so the tests
 * hand it over, step with `frames` and then look. `Tracked` layers write to the fixture's journal
 * and count themselves, which shows the order of exits and entries and whether an old scene was
 * really deleted.
 */
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/engine/TestPictures.h"

namespace engine {
namespace {

// Counts the live ones and writes down when it enters and exits.
struct Tracked : Layer {
    static inline int alive = 0;
    // Not owned. Points at the journal of the test that is running and is null between tests, when
    // the callbacks write nothing.
    static inline std::vector<std::string>* journal = nullptr;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    void onEnter() override {
        Layer::onEnter();
        // Written after the base class has entered, and in `onExit` before it exits, so both lines
        // fall between the two.
        if (journal) journal->push_back(getName() + " enter");
    }
    void onExit() override {
        if (journal) journal->push_back(getName() + " exit");
        Layer::onExit();
    }
    void keyBackClicked() override {
        if (journal) journal->push_back(getName() + " back");
    }
};

// `layerOut` receives a bare pointer with no reference of its own, good only while the scene keeps
// the layer.
Scene* trackedScene(const std::string& name, Tracked** layerOut = nullptr) {
    Scene* scene = Scene::create();
    Tracked* layer = createAutoreleased<Tracked>();
    layer->setName(name);
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

class DirectorTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tracked::journal = &journal;
    }
    void TearDown() override {
        // The journal stays connected during the base's tear-down, as a layer that exits then
        // still writes to it. It must be cleared before the fixture goes, since it points at a
        // member.
        EngineTest::TearDown();
        Tracked::journal = nullptr;
        EXPECT_EQ(Tracked::alive, 0);
    }
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame) {
    director()->runWithScene(trackedScene("a"));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(1);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"a enter"});

    Scene* b = trackedScene("b");
    director()->replaceScene(b);
    EXPECT_NE(director()->getRunningScene(), b);
    // The new scene is already built while the old one still runs, so for a moment both are in
    // memory.
    EXPECT_EQ(Tracked::alive, 2);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "a exit", "b enter"}));
    EXPECT_EQ(Tracked::alive, 1);  // the old scene went with everything under it
}

TEST_F(DirectorTest, ReplacedSceneTimersNeverFireAgain) {
    Tracked* oldLayer = nullptr;
    director()->runWithScene(trackedScene("old", &oldLayer));
    frames(1);
    int oldTicks = 0;
    // An interval of 0 fires on every frame, hence three ticks for three frames.
    oldLayer->schedule([&](float) { ++oldTicks; }, "tick", 0);
    frames(3);
    EXPECT_EQ(oldTicks, 3);

    // Replaced from inside one of the old scene's own timers.
    oldLayer->scheduleOnce([&](float) { director()->replaceScene(trackedScene("new")); }, "leave",
                           0);
    frames(1);
    // Taken after the frame of the swap, because the test leaves open whether `tick` still ran in
    // it.
    const int atReplacement = oldTicks;
    frames(10);
    EXPECT_EQ(oldTicks, atReplacement);
    EXPECT_EQ(Tracked::alive, 1);
}

TEST_F(DirectorTest, AThousandSceneChangesLeaveOnlyTheLastScene) {
    // Each round signs the layer up for touches and keys and gives it a menu, a sprite and a
    // timer. If one of these kept a reference to its layer past the swap, `alive` would climb
    // above 1.
    for (int i = 0; i < 1000; ++i) {
        Tracked* layer = nullptr;
        Scene* scene = trackedScene("s", &layer);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->addChild(Menu::create({testing::flatItem(10, 10, [](Ref*) {})}));
        layer->addChild(testing::flatSprite(4, 4));
        layer->schedule([](float) {}, "tick", 0.5f);
        director()->replaceScene(scene);
        frames(1);
    }
    EXPECT_EQ(Tracked::alive, 1);
    director()->reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    director()->runWithScene(trackedScene("a"));
    director()->stopAnimation();
    frames(5);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    // The scene given before the stop is not lost: it goes on waiting and takes over once frames
    // run again.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->startAnimation();
    frames(60);
    EXPECT_EQ(director()->getTotalFrames(), 60u);
    // 60 frames of 1/60 second; the five stopped ones add no time.
    EXPECT_NEAR(director()->getTotalTime(), 1.0, 1e-9);
    EXPECT_NE(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, RunningSceneIsDrawnOnlyWithARenderer) {
    Scene* scene = trackedScene("a");
    scene->addChild(testing::flatSprite(8, 8));
    director()->runWithScene(scene);
    frames(1);  // no renderer: nothing to draw into, nothing breaks

    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    frames(2);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(renderer.lastDesign, (Size{768, 1024}));
    EXPECT_EQ(renderer.calls.size(), 1u);
    director()->setRenderer(nullptr);
    frames(1);
    EXPECT_EQ(renderer.frames, 2);
}

TEST_F(DirectorTest, BackKeyGoesToKeypadLayersOfTheRunningSceneOnly) {
    Tracked* listening = nullptr;
    Tracked* deaf = nullptr;
    Scene* running = trackedScene("listening", &listening);
    listening->setKeypadEnabled(true);
    // In the running scene but without `setKeypadEnabled`, so the key must pass it by.
    Tracked* deafLayer = createAutoreleased<Tracked>();
    deafLayer->setName("deaf");
    running->addChild(deafLayer);
    deaf = deafLayer;
    director()->runWithScene(running);
    frames(1);

    Tracked* waiting = nullptr;
    Scene* next = trackedScene("waiting", &waiting);
    waiting->setKeypadEnabled(true);
    director()->replaceScene(next);  // not running until the next frame

    // Drops the line about entering, so that only the key press is compared.
    journal.clear();
    // `waiting` has its keypad switched on already, but its scene has not entered yet and must not
    // hear the key.
    director()->getKeypadDispatcher().dispatchBackClicked();
    EXPECT_EQ(journal, std::vector<std::string>{"listening back"});
    (void)deaf;

    frames(1);
    journal.clear();
    director()->getKeypadDispatcher().dispatchBackClicked();
    EXPECT_EQ(journal, std::vector<std::string>{"waiting back"});
}

TEST_F(DirectorTest, ServicesAreServedAfterDrawingEachFrame) {
    director()->runWithScene(Scene::create());
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    std::vector<int> framesDrawnWhenServed;
    director()->setServicesHook([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        framesDrawnWhenServed.push_back(renderer.frames);
    });
    frames(2);
    // The frame at hand is already counted when the hook runs; served before drawing, this would
    // read 0 and 1.
    EXPECT_EQ(framesDrawnWhenServed, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine
