// The main menu left alone: its petals and fireworks repeat for as long as it is open, so what
// counts is whether the tree and the memory stay flat. One iteration is one game minute in fixed
// steps of 1/60 s (simulation only, nothing drawn); the counters give the node count and the
// process's resident memory after the last minute, for one minute and for four hours.
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameScenes.h"
#include "game/common/Navigator.h"
#include "game/common/SceneId.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

size_t nodesUnder(const engine::Node& node) {
    size_t count = 1;
    for (const auto& child : node.getChildren()) {
        count += nodesUnder(*child);
    }
    return count;
}

double residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

void BM_MainMenuIdleMinute(benchmark::State& state) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {}); // missing art is not the point
    registerGameScenes();
    engine::Director& director = engine::Director::get();
    director.reset();
    director.setWinSize({640, 960});
    director.runWithScene(Navigator::build(SceneId::MainMenu));
    for (auto _ : state) {
        for (int frame = 0; frame < 3600; ++frame) {
            director.advance(1.0f / 60);
        }
    }
    state.counters["game_minutes"] = double(state.iterations());
    state.counters["nodes"] = double(nodesUnder(*director.getRunningScene()));
    state.counters["rss_kB"] = residentKilobytes();
    director.reset();
    engine::Log::setSink({});
}
BENCHMARK(BM_MainMenuIdleMinute)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuIdleMinute)->Iterations(240)->Unit(benchmark::kMillisecond);

} // namespace
