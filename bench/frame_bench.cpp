// One frame of the scheduler for a scene-sized tree: 500 sprites, 200 of them running actions
// (drifting moves, pulsing scales and frame animations), the mix the main menu and the
// activities run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace {

using namespace engine;

// 500 sprites in twenty groups under `root`, 200 of them running actions.
void buildSpriteTree(Node* root) {
    RefPtr<Texture2D> texture =
        Texture2D::createWithRGBA(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200));
    std::vector<SpriteFrame*> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.push_back(SpriteFrame::create(texture.get(), Rect{float(i), 0, 4, 4}));
    RefPtr<Animation> blink = Animation::createWithSpriteFrames(pictures, 0.1f);

    Node* group = nullptr;
    for (int i = 0; i < 500; ++i) {
        if (i % 25 == 0) {  // twenty groups of twenty-five, as scenes nest their pieces
            group = Node::create();
            root->addChild(group);
        }
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(float(i % 768), float(i % 1024));
        group->addChild(sprite);
        if (i % 5 >= 2) continue;  // 200 of the 500 move
        const float d = 0.5f + float(i % 7) * 0.25f;
        switch ((i / 5) % 3) {
            case 0:
                sprite->runAction(RepeatForever::create(Sequence::create(
                    {MoveTo::create(d, Vec2{-768, 853}), MoveTo::create(d, Vec2{1536, 853})})));
                break;
            case 1:
                sprite->runAction(RepeatForever::create(
                    Sequence::create({ScaleTo::create(d, 1.0f), ScaleTo::create(d, 1.05f)})));
                break;
            default:
                sprite->runAction(RepeatForever::create(Animate::create(blink.get())));
                break;
        }
    }
}

void BM_SchedulerFrame(benchmark::State& state) {
    RefPtr<Node> root = Node::create();
    buildSpriteTree(root.get());
    root->onEnter();
    AutoreleasePool::getInstance().drain();

    for (auto _ : state) Scheduler::getInstance().update(1.0f / 60);
    state.counters["actions"] = 200;

    root->onExit();
    root->cleanup();
    root.reset();
    ActionManager::getInstance().reset();
    Scheduler::getInstance().reset();
    AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_SchedulerFrame);

// A whole director frame without drawing: the same tree in the running scene, under a menu and
// a touch-enabled layer, with a finger down and moving every frame so dispatch runs too.
void BM_DirectorFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::create({768, 1024}));
    director->setFixedDeltaTime(1.0 / 60);
    Scene* scene = Scene::create();
    buildSpriteTree(scene);
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    MenuItem* item = MenuItem::create([](Ref*) {});
    item->setContentSize({200, 200});
    scene->addChild(Menu::create({item}));
    director->runWithScene(scene);
    director->mainLoop();

    const int id = 0;
    float x = 384, y = 512;
    const engine::GLView& view = *director->getOpenGLView();
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    touches.handleTouches(view, engine::TouchPhase::Began, 1, &id, &x, &y);
    for (auto _ : state) {
        x = x > 700 ? 100 : x + 3;
        touches.handleTouches(view, engine::TouchPhase::Moved, 1, &id, &x, &y);
        director->mainLoop();
    }
    touches.handleTouches(view, engine::TouchPhase::Ended, 1, &id, &x, &y);
    state.counters["actions"] = 200;
    director->reset();
    AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_DirectorFrame);

}  // namespace

BENCHMARK_MAIN();
