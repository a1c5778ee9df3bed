// Actions piling up on one node: a host repeating its view-scale request starts a new scale on
// the running scene each time, thousands before the first one ends.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"

namespace {

using namespace engine;

// N scales started on one running node, then the node and its actions let go.
void BM_ScalesPiledOnOneNode(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RefPtr<Node> node = Node::create();
        node->onEnter();
        for (int i = 0; i < n; ++i) node->runAction(ScaleTo::create(0.5f, 1.0f, 0.92f));
        node->onExit();
        node.reset();
        AutoreleasePool::getInstance().drain();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScalesPiledOnOneNode)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
