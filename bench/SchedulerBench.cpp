// One frame of the scheduler with many running actions: what a busy scene costs per frame.
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_FrameWithRunningActions(benchmark::State& state) {
    Director::get().reset();
    auto scene = Scene::create();
    Director::get().runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    // One node per ten actions, a mix of the kinds scenes use, all long enough to outlast the run.
    for (int i = 0; i < count / 10; ++i) {
        Node* n = scene->add(Node::create());
        for (int k = 0; k < 10; ++k) {
            switch (k % 5) {
            case 0:
                n->runAction(RepeatForever::create(RotateBy::create(1.0, 90)));
                break;
            case 1:
                n->runAction(RepeatForever::create(
                    Sequence::create(ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1.0f))));
                break;
            case 2:
                n->runAction(MoveBy::create(1e6, {10, 10}));
                break;
            case 3:
                n->runAction(EaseOut::create(FadeTo::create(1e6, 10), 2.0f));
                break;
            default:
                n->runAction(Sequence::create(DelayTime::create(1e6), CallFunc::create([] {})));
                break;
            }
        }
    }
    Director::get().advance(1.0f / 60.0f); // the new actions take their first step
    for (auto _ : state) {
        Director::get().advance(1.0f / 60.0f);
    }
    state.counters["actions"] = static_cast<double>(Director::get().actionManager().size());
    Director::get().reset();
}
BENCHMARK(BM_FrameWithRunningActions)->Arg(10000)->Unit(benchmark::kMicrosecond);
