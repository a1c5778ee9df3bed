// One frame of the scheduler for a scene-sized tree: 500 sprites, 200 of them running actions
// (drifting moves, pulsing scales and frame animations), the mix the main menu and the
// activities run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Sprite.h"

namespace {

using namespace engine;

void BM_SchedulerFrame(benchmark::State& state) {
    RefPtr<Texture2D> texture =
        Texture2D::createWithRGBA(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200));
    std::vector<SpriteFrame*> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.push_back(SpriteFrame::create(texture.get(), Rect{float(i), 0, 4, 4}));
    RefPtr<Animation> blink = Animation::createWithSpriteFrames(pictures, 0.1f);

    RefPtr<Node> root = Node::create();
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
    root->onEnter();
    AutoreleasePool::shared().drain();

    for (auto _ : state) Scheduler::shared().update(1.0f / 60);
    state.counters["actions"] = 200;

    root->onExit();
    root->cleanup();
    root.reset();
    ActionManager::shared().reset();
    Scheduler::shared().reset();
    AutoreleasePool::shared().drain();
}
BENCHMARK(BM_SchedulerFrame);

}  // namespace

BENCHMARK_MAIN();
