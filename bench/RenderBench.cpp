// Drawing costs: one window frame of 500 sprites (draw calls and time), and the paint-to-reveal
// step's worst part, 1,000 dots redrawn into a 300 x 300 canvas. Runs on the offscreen OpenGL
// driver unless SDL_VIDEODRIVER says otherwise.
#include "BenchWindow.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

int between(int low, int high) {
    return low + int(Random::next() % uint32_t(high - low + 1));
}

std::shared_ptr<Texture> picture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A soft disc, so blending does real work at the edges.
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float d = dx * dx + dy * dy;
            rgba.insert(rgba.end(), {r, g, b, uint8_t(d >= 1 ? 0 : 255 * (1 - d))});
        }
    }
    return Texture::createFromRGBA(w, h, rgba.data());
}

void BM_FrameOf500Sprites(benchmark::State& state) {
    RenderWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    Director::get().reset();
    Director::get().setWinSize({640, 960});
    Random::seed(7);
    // Sprites take the pictures in turn, so with more than one the texture changes at every draw.
    const int textures = int(state.range(0));
    const std::shared_ptr<Texture> pictures[] = {
        picture(64, 64, 240, 140, 170), picture(48, 96, 150, 190, 240), picture(96, 48, 250, 210, 120),
        picture(32, 32, 255, 255, 255)};
    auto scene = Scene::create();
    for (int i = 0; i < 500; ++i) {
        auto s = Sprite::createWithTexture(pictures[i % textures]);
        s->setPosition(float(between(0, 640)), float(between(0, 960)));
        s->setRotation(float(between(0, 359)));
        s->setScale(0.5f + float(between(0, 100)) / 100.0f);
        s->setColor({255, uint8_t(between(150, 255)), 255});
        s->setOpacity(between(120, 255));
        scene->addChild(s, i % 7);
    }
    Director::get().runWithScene(scene);
    Director::get().advance(0);
    Renderer& renderer = window->renderer();
    renderer.resetStats();
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 1});
        Director::get().drawStage(renderer);
        benchmark::DoNotOptimize(renderer.readPixel({320, 480})); // wait for the device
        renderer.present();
    }
    state.counters["drawCalls/frame"] = double(renderer.stats().drawCalls) / double(state.iterations());
    state.counters["triangles/frame"] = double(renderer.stats().triangles) / double(state.iterations());
    Director::get().reset();
}
BENCHMARK(BM_FrameOf500Sprites)
    ->ArgName("textures")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame with an empty stage: what clearing, waiting and presenting cost on their own.
void BM_EmptyFrame(benchmark::State& state) {
    RenderWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    Director::get().reset();
    Director::get().setWinSize({640, 960});
    Renderer& renderer = window->renderer();
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 1});
        Director::get().drawStage(renderer);
        benchmark::DoNotOptimize(renderer.readPixel({320, 480}));
        renderer.present();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The brush redrawn as the game redraws it on every touch move: clear, all dots, end, then one
// pixel read back so the time includes the device finishing the work. With rebuild the dots'
// corners are made afresh each time (a brush whose dots were just replaced); without, the brush
// reuses those of the dots it already had.
void BM_ThousandDotsInto300Canvas(benchmark::State& state) {
    RenderWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    const bool rebuild = state.range(0) != 0;
    Random::seed(11);
    auto canvas = RenderTarget::create(300, 300);
    auto brush = DotBrush::create();
    auto dot = [&] { brush->addDot({float(between(0, 300)), float(between(0, 300))}, 20, {1, 1, 1, 1}); };
    for (int i = 0; i < 1000; ++i) {
        dot();
    }
    Renderer& renderer = window->renderer();
    renderer.resetStats();
    for (auto _ : state) {
        if (rebuild) {
            state.PauseTiming();
            brush->clear();
            for (int i = 0; i < 1000; ++i) {
                dot();
            }
            state.ResumeTiming();
        }
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->drawNode(*brush);
        canvas->end();
        canvas->begin();
        benchmark::DoNotOptimize(renderer.readPixel({150, 150}));
        canvas->end();
    }
    state.counters["dots"] = double(brush->dots().size());
    state.counters["drawCalls/redraw"] = double(renderer.stats().drawCalls) / double(state.iterations());
}
BENCHMARK(BM_ThousandDotsInto300Canvas)
    ->ArgsProduct({{0, 1}})
    ->ArgNames({"rebuild"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
