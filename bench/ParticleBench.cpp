// Particle costs: one frame's simulation step of an effect holding N particles, and one window
// frame drawing it (one batched draw call per effect). Runs on the offscreen OpenGL driver unless
// SDL_VIDEODRIVER says otherwise.
#include "BenchWindow.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A fireworks-like emitter kept full: every particle alive moves, spins, fades and shrinks.
std::shared_ptr<ParticleSystem> fullEffect(int count) {
    EmitterSettings s;
    s.maxParticles = count;
    s.duration = EmitterSettings::kEndless;
    s.life = 1000;
    s.emissionRate = 1e9f; // fills up at the first step
    s.speed = 120;
    s.speedVariance = 40;
    s.angleVariance = 180;
    s.gravity = {0, -60};
    s.radialAccel = -20;
    s.tangentialAccel = 15;
    s.startSize = 16;
    s.finishSize = 4;
    s.endSpin = 360;
    s.blend = {gl::SRC_ALPHA, gl::ONE};
    Random::seed(3);
    auto fx = ParticleSystem::create(s);
    fx->setPosition(320, 480);
    fx->update(1.0f / 60);
    return fx;
}

void BM_ParticleStep(benchmark::State& state) {
    const int count = int(state.range(0));
    auto fx = fullEffect(count);
    for (auto _ : state) {
        fx->update(1.0f / 60);
        benchmark::DoNotOptimize(fx->particleCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["particles"] = double(fx->particleCount());
}
BENCHMARK(BM_ParticleStep)->Arg(160)->Arg(1000)->Arg(10000);

void BM_ParticleFrame(benchmark::State& state) {
    RenderWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    const int count = int(state.range(0));
    Director::get().reset();
    auto scene = Scene::create();
    auto fx = fullEffect(count);
    std::vector<uint8_t> glow(32 * 32 * 4, 255);
    fx->setTexture(Texture::createFromRGBA(32, 32, glow.data()));
    scene->addChild(fx);
    Director::get().runWithScene(scene);
    Renderer& renderer = window->renderer();
    renderer.resetStats();
    for (auto _ : state) {
        renderer.beginFrame();
        Director::get().drawStage(renderer);
        renderer.present();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["draw_calls_per_frame"] = double(renderer.stats().drawCalls) / double(state.iterations());
    Director::get().reset();
}
BENCHMARK(BM_ParticleFrame)->Arg(160)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
