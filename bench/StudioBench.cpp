// One frame of the makeup studio on the game's own data and art: at rest on page 1 (eight pages
// of tools off screen), and while the lipstick paints across the lips, one touch move a frame.
// Each frame advances the scene 1/60 s, draws the whole stage and waits for the device by reading
// one pixel back; the draw calls and triangles of a frame are counted. Needs the built assets
// (the `assets` target) and runs on the offscreen OpenGL driver unless SDL_VIDEODRIVER says
// otherwise.
#include "BenchWindow.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "game/items/MakeupItem.h"
#include "game/studio/MakeupScene.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

using engine::Director;
using engine::Vec2;

constexpr int kLipstick = 108;

// The studio entered with its pages slid to page 1; null when the assets are not built.
MakeupScene* openStudio() {
    Director::get().reset();
    Director::get().setWinSize({640, 960});
    engine::FileService::shared().setAssetRoot(VELMORA_BENCH_ASSET_DIR);
    engine::SettingsStore::openShared("");
    engine::Random::seed(5);
    Director::get().runWithScene(MakeupScene::scene());
    for (int i = 0; i < 120; ++i) {
        Director::get().advance(1.0f / 60);
    }
    auto* scene = Director::get().getRunningScene();
    auto* studio = scene ? dynamic_cast<MakeupScene*>(scene->getChildren().front().get()) : nullptr;
    return studio && !studio->items.empty() ? studio : nullptr;
}

void frame(engine::Renderer& renderer) {
    Director::get().advance(1.0f / 60);
    renderer.beginFrame({0, 0, 0, 1});
    Director::get().drawStage(renderer);
    benchmark::DoNotOptimize(renderer.readPixel({320, 480}));
    renderer.present();
}

void count(benchmark::State& state, engine::Renderer& renderer) {
    state.counters["drawCalls/frame"] = double(renderer.stats().drawCalls) / double(state.iterations());
    state.counters["triangles/frame"] = double(renderer.stats().triangles) / double(state.iterations());
}

void BM_StudioFrameAtRest(benchmark::State& state) {
    engine::RenderWindow* window = benchWindow();
    MakeupScene* studio = window ? openStudio() : nullptr;
    if (!studio) {
        state.SkipWithError("no window, or the studio has no items (build the assets target)");
        return;
    }
    engine::Renderer& renderer = window->renderer();
    renderer.resetStats();
    for (auto _ : state) {
        frame(renderer);
    }
    count(state, renderer);
    Director::get().reset();
}
BENCHMARK(BM_StudioFrameAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lipstick held over the lips, moving along them and back, a dot a frame; the stroke is
// started again (untimed) every 600 frames so it stays a few hundred dots long.
void BM_StudioFramePainting(benchmark::State& state) {
    engine::RenderWindow* window = benchWindow();
    MakeupScene* studio = window ? openStudio() : nullptr;
    if (!studio) {
        state.SkipWithError("no window, or the studio has no items (build the assets target)");
        return;
    }
    while (studio->pages.currentPage < 6) {
        studio->showNextPage();
        for (int i = 0; i < 20; ++i) {
            Director::get().advance(1.0f / 60);
        }
    }
    MakeupItem* lipstick = studio->itemWithCode(kLipstick);
    engine::Node* face = studio->pictureOf(101);
    if (!lipstick || !lipstick->getApplier() || !face) {
        state.SkipWithError("the data has no lipstick");
        return;
    }
    auto& touches = Director::get().dispatcher();
    const Vec2 tool =
        lipstick->getApplier()->getParent()->convertToWorldSpace(lipstick->getApplier()->getPosition());
    auto pick = [&] {
        touches.touchBegan(tool);
        touches.touchMoved(tool + Vec2(0, 200));
    };
    pick();
    engine::Renderer& renderer = window->renderer();
    renderer.resetStats();
    int step = 0;
    for (auto _ : state) {
        if (step == 600) {
            state.PauseTiming();
            touches.touchEnded(tool);
            Director::get().advance(0.5f);
            pick();
            step = 0;
            state.ResumeTiming();
        }
        const float t = float(step % 120) / 120.0f;
        const float x = 110 + 85 * (t < 0.5f ? 2 * t : 2 - 2 * t);
        touches.touchMoved(face->convertToWorldSpace({x, 66 + 10 * std::sin(float(step) * 0.7f)}));
        frame(renderer);
        ++step;
    }
    count(state, renderer);
    touches.touchEnded(tool);
    Director::get().reset();
}
BENCHMARK(BM_StudioFramePainting)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
