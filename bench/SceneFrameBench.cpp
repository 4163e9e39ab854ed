// Every scene's frame on the game's own data and art, at rest and at its busiest moment (the
// frame of a scripted run that fills most pixels), three ways in turn in one run: as the engine
// draws it, and replayed on bare SDL from a recording of the same frame, once with every
// draw the scene asked for (one call each, as the engine used to submit them) and once with only
// what the engine submits (no draw that changes no pixel, each within the pixels it can change,
// consecutive draws of one texture, blend pair and clip in one call). Each frame also reports its draw calls
// and its fill in windows: filled, covered by a later opaque picture (left out), and over fully transparent
// texels (an estimate from each picture's share of them). Every frame waits for the device by reading one
// pixel back.
//
// The set-up benchmarks build each scene with an empty picture cache, also decoding what it left
// for later, and decode the same pictures alone, so these can be set side by side. Needs the
// built assets.
#include "BenchWindow.h"
#include "app/GameStart.h"
#include "app/Script.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameScenes.h"
#include "game/ceremony/CarScene.h"
#include "game/common/Navigator.h"
#include "game/common/SceneId.h"
#include "game/common/SettingsKeys.h"
#include "game/finale/FinalScene.h"
#include "game/salon/ShowerScene.h"
#include "game/shell/LoadingScene.h"
#include "game/studio/DressupLayer.h"
#include "game/studio/MakeupScene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Renderer;

enum class Stage { None, Makeup, Dressup, Car, Final, Lather };

struct Case {
    const char* name;
    SceneId scene;
    Stage stage = Stage::None;
};

const Case kCases[] = {
    {"makeup", SceneId::Makeup, Stage::Makeup},
    {"dressup", SceneId::Makeup, Stage::Dressup},
    {"car", SceneId::Makeup, Stage::Car},
    {"finale", SceneId::Makeup, Stage::Final},
    {"spa", SceneId::Spa},
    {"haldi", SceneId::HaldiMaking},
    {"shower", SceneId::Shower},
    {"shower-lather", SceneId::Shower, Stage::Lather},
    {"mainmenu", SceneId::MainMenu},
};

void advance(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        Director::get().advance(1.0f / 60);
    }
}

// The scene of `c` built and played for a few seconds; false when the assets are missing.
bool open(const Case& c) {
    static bool registered = false;
    if (!registered) {
        registerGameScenes();
        registered = true;
    }
    Director::get().reset();
    Director::get().setWinSize({640, 960});
    engine::FileService::shared().setAssetRoot(VELMORA_BENCH_ASSET_DIR);
    engine::SettingsStore::openShared("");
    engine::SettingsStore::shared().setBool(Keys::ShowDressup, c.stage == Stage::Dressup);
    engine::SettingsStore::shared().setBool(Keys::ShowFinalScene, c.stage == Stage::Final);
    engine::Random::seed(5);
    auto scene = Navigator::build(c.scene);
    if (!scene) {
        return false;
    }
    Director::get().runWithScene(scene);
    advance(3);
    if (c.stage == Stage::Car) {
        auto* studio = dynamic_cast<MakeupScene*>(scene->getChildren().front().get());
        if (!studio) {
            return false;
        }
        studio->stages.showCarScene(); // the loading cover for 4 s, then the car fades in
        advance(6);
    }
    if (c.stage == Stage::Lather) {
        // The lather just before it is done: bubbles over the face as the hand leaves them.
        auto* shower = dynamic_cast<ShowerScene*>(scene->getChildren().front().get());
        if (!shower || !shower->bubbleHolder || !shower->colorLayer) {
            return false;
        }
        const engine::Rect face = shower->colorLayer->getBoundingBox();
        for (int i = 0; i < ShowerScene::kBubblesToLather - 1; ++i) {
            auto bubble = engine::Sprite::create("ShowerScene/shampoo bubble.png");
            bubble->setPosition(face.minX() + face.size.width * float(engine::Random::next() % 1000) / 1000,
                                face.minY() + face.size.height * float(engine::Random::next() % 1000) / 1000);
            shower->bubbleHolder->addChild(std::move(bubble));
        }
        advance(0.5);
    }
    return true;
}

// ---- scripted runs played to a frame --------------------------------------------------------

// The scripted runs (scripts/runs) and the scene each starts on; none: the application's start.
struct Run {
    const char* file;
    std::optional<SceneId> start;
};

const Run kRuns[] = {
    {"car-decoration", SceneId::Selection},
    {"ceremony-haldi", SceneId::HaldiMaking},
    {"ceremony-mehndi-chain", SceneId::Selection},
    {"finale-dressup", SceneId::Selection},
    {"finale-studio-path", SceneId::Selection},
    {"finale-wedding", SceneId::Selection},
    {"haircolor-from-hub", SceneId::Selection},
    {"return-from-gameplay", SceneId::Selection},
    {"salon-from-hub", SceneId::Selection},
    {"salon-massage", SceneId::Massage},
    {"salon-plucking", SceneId::Plucking},
    {"salon-shower", SceneId::Shower},
    {"salon-spa", SceneId::Spa},
    {"start-to-loading", std::nullopt},
    {"studio-makeup", std::nullopt},
};

const Run* runNamed(const char* file) {
    for (const Run& r : kRuns) {
        if (std::string(r.file) == file) {
            return &r;
        }
    }
    return nullptr;
}

// Plays a run's commands as the script runner does (fixed steps of 1/60 s, a tap one step long, a
// drag's moves spread over its steps), stopping after `stopAt` steps; `onStep` after each step.
class RunPlayer {
public:
    long stopAt = -1;
    std::function<void()> onStep;
    long steps = 0;
    bool down = false;
    engine::Vec2 finger;
    int movesThisStep = 0; // touch moves since the step before

    // False when it stopped before the run's end.
    bool play(const std::vector<app::ScriptCommand>& commands) {
        using Kind = app::ScriptCommand::Kind;
        auto& touches = Director::get().dispatcher();
        for (const app::ScriptCommand& c : commands) {
            switch (c.kind) {
            case Kind::Wait:
                if (!step(std::lround(c.seconds * 60))) {
                    return false;
                }
                break;
            case Kind::Down:
                touch(touches, 0, {c.x1, c.y1});
                break;
            case Kind::Move:
                touch(touches, 1, {c.x1, c.y1});
                break;
            case Kind::Up:
                touch(touches, 2, {c.x1, c.y1});
                break;
            case Kind::Tap:
                touch(touches, 0, {c.x1, c.y1});
                if (!step(1)) {
                    return false;
                }
                touch(touches, 2, {c.x1, c.y1});
                break;
            case Kind::Drag: {
                touch(touches, 0, {c.x1, c.y1});
                const long total = c.seconds < 0 ? c.moves : std::lround(c.seconds * 60);
                long done = 0;
                for (int i = 1; i <= c.moves; ++i) {
                    const long due = c.seconds < 0 ? i : std::lround(double(total) * i / c.moves);
                    if (!step(due - done)) {
                        return false;
                    }
                    done = due;
                    const float f = float(i) / float(c.moves);
                    touch(touches, 1, {c.x1 + (c.x2 - c.x1) * f, c.y1 + (c.y2 - c.y1) * f});
                }
                touch(touches, 2, {c.x2, c.y2});
                break;
            }
            case Kind::Back:
                touches.keyReleased(engine::KeyCode::Back);
                break;
            case Kind::Setting:
                if (c.type == "bool") {
                    engine::SettingsStore::shared().setBool(c.key, c.value == "true");
                } else if (c.type == "int") {
                    engine::SettingsStore::shared().setInt(c.key, std::stoi(c.value));
                } else {
                    engine::SettingsStore::shared().setString(c.key, c.value);
                }
                break;
            case Kind::Reply:
                engine::MessageBridge::shared().deliver(c.key, c.reply);
                break;
            case Kind::Shot:
            case Kind::Tree:
                break;
            }
        }
        return true;
    }

private:
    bool step(long count) {
        for (long i = 0; i < count; ++i) {
            if (steps == stopAt) {
                return false;
            }
            Director::get().advance(1.0f / 60);
            ++steps;
            if (onStep) {
                onStep();
            }
            movesThisStep = 0;
        }
        return steps != stopAt;
    }
    // 0 down, 1 move, 2 up; design points are world points in the 640 x 960 window.
    void touch(engine::EventDispatcher& touches, int what, engine::Vec2 at) {
        finger = at;
        down = what != 2;
        if (what == 0) {
            touches.touchBegan(at);
        } else if (what == 1) {
            touches.touchMoved(at);
            ++movesThisStep;
        } else {
            touches.touchEnded(at);
        }
    }
};

// The stage as the script runner sets it up, on `run`'s start; false when the run or the start
// scene cannot be had.
bool startRun(const Run& run, std::vector<app::ScriptCommand>& commands) {
    std::ifstream in(std::string(VELMORA_BENCH_RUN_DIR) + "/" + run.file + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    app::ScriptParseResult parsed = app::parseScript(text.str());
    if (!in || !parsed.ok()) {
        return false;
    }
    commands = std::move(parsed.commands);
    Director::get().reset();
    Director::get().setWinSize({640, 960});
    engine::FileService::shared().setAssetRoot(VELMORA_BENCH_ASSET_DIR);
    engine::SettingsStore::openShared("");
    engine::Random::seed(1);
    registerGameScenes();
    if (!run.start) {
        return app::runGame();
    }
    auto scene = Navigator::build(*run.start);
    if (!scene) {
        return false;
    }
    Director::get().runWithScene(scene);
    return true;
}

// What a frame shows, for finding each scene's busiest: the running scene, and the studio's stage.
std::string sceneLabel() {
    engine::Scene* scene = Director::get().getRunningScene();
    if (!scene) {
        return "(none)";
    }
    std::string label = scene->className();
    auto* studio = scene->getChildren().empty()
                       ? nullptr
                       : dynamic_cast<MakeupScene*>(scene->getChildren().front().get());
    if (studio) {
        const auto shown = [](const engine::Node* n) { return n && n->isVisible(); };
        label += shown(studio->finalLayer)     ? "/finale"
                 : shown(studio->carLayer)     ? "/car"
                 : shown(studio->dressupLayer) ? "/dressup"
                                               : "/makeup";
    }
    return label;
}

void frame(Renderer& renderer) {
    renderer.beginFrame({0, 0, 0, 1});
    Director::get().drawStage(renderer);
    benchmark::DoNotOptimize(renderer.readPixel({320, 480}));
    renderer.present();
}

// What the scene asks for in one frame, recorded.
std::vector<Renderer::RecordedDraw> record(Renderer& renderer) {
    std::vector<Renderer::RecordedDraw> draws;
    renderer.setRecording(&draws);
    frame(renderer);
    renderer.setRecording(nullptr);
    return draws;
}

// Whether two draws go under one clip: as asked, or as submitted (trimmed to what shows).
bool sameClip(const Renderer::RecordedDraw& a, const Renderer::RecordedDraw& b, bool submitted) {
    if (submitted) {
        return a.trimmed == b.trimmed && (!a.trimmed || std::equal(a.trim, a.trim + 4, b.trim));
    }
    return a.clipped == b.clipped && (!a.clipped || std::equal(a.clip, a.clip + 4, b.clip));
}

// The recorded frame on bare SDL: every draw in its own call, or (`submitted`) only the draws
// the renderer kept, each within what it can change, consecutive ones of one texture, blend mode
// and clip in one call.
void replay(Renderer& renderer, const std::vector<Renderer::RecordedDraw>& draws, bool submitted,
            std::vector<float>& xy, std::vector<float>& uv, std::vector<uint8_t>& colours,
            std::vector<int>& indices) {
    SDL_Renderer* sdl = renderer.sdlRenderer();
    renderer.beginFrame({0, 0, 0, 1});
    size_t i = 0;
    while (i < draws.size()) {
        if (submitted && draws[i].skipped) {
            ++i;
            continue;
        }
        const Renderer::RecordedDraw& first = draws[i];
        xy.clear(), uv.clear(), colours.clear(), indices.clear();
        size_t j = i;
        for (; j < draws.size() && (j == i || submitted); ++j) {
            const Renderer::RecordedDraw& d = draws[j];
            if (submitted && d.skipped) {
                continue;
            }
            if (d.texture != first.texture || d.blendMode != first.blendMode ||
                !sameClip(d, first, submitted)) {
                break;
            }
            const int base = int(xy.size() / 2);
            xy.insert(xy.end(), d.xy.begin(), d.xy.end());
            uv.insert(uv.end(), d.uv.begin(), d.uv.end());
            colours.insert(colours.end(), d.colours.begin(), d.colours.end());
            for (int k : d.indices) {
                indices.push_back(base + k);
            }
        }
        if (first.texture) {
            SDL_SetTextureBlendMode(first.texture, SDL_BlendMode(first.blendMode));
            SDL_SetTextureColorMod(first.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(first.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(sdl, SDL_BlendMode(first.blendMode));
        }
        // As asked: the clip asked under; as submitted: the trimmed clip, or each band around a hole.
        const bool clipped = submitted ? first.trimmed : first.clipped;
        std::vector<std::array<int, 4>> clips{
            {submitted ? std::array{first.trim[0], first.trim[1], first.trim[2], first.trim[3]}
                       : std::array{first.clip[0], first.clip[1], first.clip[2], first.clip[3]}}};
        if (submitted && !first.bands.empty()) {
            clips = first.bands;
        }
        for (const auto& box : clips) {
            const SDL_Rect clip{box[0], box[1], box[2], box[3]};
            SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
            SDL_RenderGeometryRaw(sdl, first.texture, xy.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colours.data()), 4, uv.data(),
                                  2 * sizeof(float), int(xy.size() / 2), indices.data(), int(indices.size()),
                                  sizeof(int));
        }
        i = j;
    }
    benchmark::DoNotOptimize(renderer.readPixel({320, 480}));
    renderer.present();
}

double seconds(Uint64 from) {
    return double(SDL_GetPerformanceCounter() - from) / double(SDL_GetPerformanceFrequency());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A frame's draws, one a line, with VELMORA_BENCH_DRAWS set: what makes up its fill.
void listDraws(const char* name, const std::vector<Renderer::RecordedDraw>& draws) {
    if (!std::getenv("VELMORA_BENCH_DRAWS")) {
        return;
    }
    const double window2 = 640.0 * 960.0;
    std::printf("-- %s: %zu draws on the window\n", name, draws.size());
    for (const Renderer::RecordedDraw& d : draws) {
        std::printf("%-8s fill %.3f transparent %.3f trim %d,%d %dx%d%s  %s\n",
                    d.skipped ? "left out" : "drawn", d.fill / window2, d.fillTransparent / window2,
                    d.trim[0], d.trim[1], d.trim[2], d.trim[3], d.bands.empty() ? "" : " around a hole",
                    d.picture.empty() ? (d.texture ? "(canvas or text)" : "(colour)") : d.picture.c_str());
    }
}

// Each iteration draws the frame the three ways in turn (the order rotating), so that the ratios
// are taken pair by pair on a machine whose speed drifts. `work` is what the scene does before
// each frame (a tool held over what it paints moves on), the same for all three.
void BM_SceneFrame(benchmark::State& state, const char* name, const std::function<bool()>& open,
                   const std::function<void()>& work) {
    engine::RenderWindow* window = benchWindow();
    if (!window || !open()) {
        state.SkipWithError("no window, or the scene cannot be built (build the assets target)");
        return;
    }
    Renderer& renderer = window->renderer();
    renderer.setMeasureFill(true);
    work();
    const std::vector<Renderer::RecordedDraw> draws = record(renderer);
    listDraws(name, draws);
    renderer.resetStats();
    work();
    frame(renderer);
    const Renderer::Stats counted = renderer.stats();
    renderer.setMeasureFill(false);
    std::vector<float> xy, uv;
    std::vector<uint8_t> colours;
    std::vector<int> indices;
    std::vector<double> engineMs, askedMs, submittedMs, overSubmitted, askedOver;
    int turn = 0;
    for (auto _ : state) {
        double t[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const int way = (turn + k) % 3;
            work();
            const Uint64 start = SDL_GetPerformanceCounter();
            if (way == 0) {
                frame(renderer);
            } else {
                replay(renderer, draws, way == 2, xy, uv, colours, indices);
            }
            t[way] = seconds(start);
        }
        ++turn;
        engineMs.push_back(1000 * t[0]);
        askedMs.push_back(1000 * t[1]);
        submittedMs.push_back(1000 * t[2]);
        overSubmitted.push_back(t[0] / t[2]);
        askedOver.push_back(t[1] / t[0]);
    }
    const double window2 = 640.0 * 960.0;
    state.counters["engineMs"] = median(engineMs);
    state.counters["bareAskedMs"] = median(askedMs);
    state.counters["bareSubmittedMs"] = median(submittedMs);
    state.counters["engine/bareSubmitted"] = median(overSubmitted);
    state.counters["bareAsked/engine"] = median(askedOver);
    state.counters["draws"] = double(counted.draws);
    state.counters["drawCalls"] = double(counted.drawCalls);
    state.counters["fill"] = counted.fill / window2;
    state.counters["fillCovered"] = counted.fillCovered / window2;
    state.counters["fillTransparent"] = counted.fillTransparent / window2;
    Director::get().reset();
}

// ---- every scene's busiest frame --------------------------------------------------------------

// The frame of the scripted runs on which each scene (each stage of the studio) fills most, as
// BM_FindBusiest finds them, and where another has clearly more calls, that one; a run's frame is
// the step it stops after. The rows with a second name were a scene's busiest before draws went
// around opaque rectangles.
struct Busiest {
    const char* name;
    const char* run;
    long frame;
};

// clang-format off
const Busiest kBusiest[] = {
    {"splash",               "start-to-loading",      1},
    {"mainmenu",             "return-from-gameplay",  266},
    {"mainmenu-exit-dialog", "start-to-loading",      300},
    {"hub",                  "return-from-gameplay",  123},
    {"hub-dialog",           "return-from-gameplay",  133},
    {"loading",              "salon-spa",             1295},
    {"thaal",                "ceremony-mehndi-chain", 422},
    {"mehndi",               "ceremony-mehndi-chain", 727},
    {"mehndiwash",           "ceremony-mehndi-chain", 1325},
    {"plucking",             "salon-from-hub",        466},
    {"massage",              "salon-from-hub",        1924},
    {"haldi",                "ceremony-haldi",        820},
    {"haldi-recipe",         "ceremony-haldi",        43},
    {"haldi-most-calls",     "ceremony-haldi",        750},
    {"spa",                  "salon-spa",             249},
    {"haircolor",            "haircolor-from-hub",    1900},
    {"haircolor-stirring",   "haircolor-from-hub",    1448},
    {"shower",               "salon-shower",          919},
    {"car",                  "car-decoration",        570},
    {"makeup",               "finale-dressup",        826},
    {"makeup-most-calls",    "studio-makeup",         1058},
    {"dressup",              "finale-dressup",        874},
    {"car-stage",            "finale-studio-path",    2051},
    {"finale",               "finale-studio-path",    2503},
    {"finale-most-calls",    "finale-wedding",        676},
};
// clang-format on

// The run played to its frame. A touch still down then is a tool at work: before each frame it
// moves a point and back, so what it paints is painted again in every frame measured.
bool openBusiest(const Busiest& b, std::function<void()>& work) {
    const Run* run = runNamed(b.run);
    std::vector<app::ScriptCommand> commands;
    if (!run || !startRun(*run, commands)) {
        return false;
    }
    RunPlayer player;
    player.stopAt = b.frame;
    player.play(commands);
    work = [] {};
    if (player.down) {
        work = [at = player.finger, turn = 0]() mutable {
            Director::get().dispatcher().touchMoved(at + engine::Vec2(float(++turn % 2), 0));
        };
    }
    return player.steps == b.frame;
}

// Every run played through, every step drawn with its fill measured: for each scene (and stage of
// the studio) the frame that fills most and the one with most calls, printed as rows for kBusiest.
// Frames under a scene transition are the transition's, not a scene's; nor does a frame count that
// follows more than one touch move (a run's moves written without waits come in one step, faster
// than a finger). Slow (every run drawn whole), so registered only with VELMORA_FIND_BUSIEST set.
void BM_FindBusiest(benchmark::State& state) {
    engine::RenderWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    Renderer& renderer = window->renderer();
    struct Best {
        double fill = -1, fillCalls = 0, calls = -1, callsFill = 0;
        const char *fillRun = "", *callsRun = "";
        long fillFrame = 0, callsFrame = 0;
    };
    std::map<std::string, Best> best;
    const double window2 = 640.0 * 960.0;
    for (auto _ : state) {
        for (const Run& run : kRuns) {
            std::vector<app::ScriptCommand> commands;
            if (!startRun(run, commands)) {
                state.SkipWithError((std::string("cannot start ") + run.file).c_str());
                return;
            }
            RunPlayer player;
            renderer.setMeasureFill(true);
            renderer.resetStats();
            player.onStep = [&] {
                frame(renderer);
                const Renderer::Stats& s = renderer.stats();
                if (Director::get().isInTransition() || player.movesThisStep > 1) {
                    renderer.resetStats();
                    return;
                }
                Best& b = best[sceneLabel()];
                const double fill = s.fill / window2, calls = double(s.drawCalls);
                if (fill > b.fill) {
                    b.fill = fill, b.fillCalls = calls, b.fillRun = run.file, b.fillFrame = player.steps;
                }
                if (calls > b.calls) {
                    b.calls = calls, b.callsFill = fill, b.callsRun = run.file, b.callsFrame = player.steps;
                }
                renderer.resetStats();
            };
            player.play(commands);
            renderer.setMeasureFill(false);
        }
    }
    for (const auto& [label, b] : best) {
        std::printf(
            "%-24s most fill %.2f (%g calls) {\"%s\", %ld}; most calls %g (fill %.2f) {\"%s\", %ld}\n",
            label.c_str(), b.fill, b.fillCalls, b.fillRun, b.fillFrame, b.calls, b.callsFill, b.callsRun,
            b.callsFrame);
    }
    Director::get().reset();
}

// The canvases (render targets) in the tree under `node`, hidden or not: how many, and their bytes.
void countCanvases(const engine::Node& node, double& count, double& bytes) {
    if (const auto* canvas = dynamic_cast<const engine::RenderTarget*>(&node)) {
        ++count;
        bytes += 4.0 * canvas->pixelWidth() * canvas->pixelHeight();
    }
    for (const auto& child : node.getChildren()) {
        countCanvases(*child, count, bytes);
    }
}

// Building the scene with nothing in the picture cache; the same and then decoding every picture it
// left waiting (the studio's hidden stages): what it cost when those were decoded at set-up; and
// decoding alone the pictures the build decoded. Counters: the pictures decoded, their bytes as
// kept (RGBA), those left waiting, and the scene's canvases with their bytes.
enum class SetUp { Build, BuildDecodingAll, DecodeOnly };

void BM_SceneSetUp(benchmark::State& state, const Case& c, SetUp mode) {
    engine::RenderWindow* window = benchWindow();
    if (!window || !open(c)) {
        state.SkipWithError("no window, or the scene cannot be built (build the assets target)");
        return;
    }
    const std::vector<std::string> pictures = engine::TextureCache::shared().decodedPaths();
    Director::get().reset();
    engine::TextureCache& cache = engine::TextureCache::shared();
    double decodedBytes = 0, decoded = 0, waiting = 0, canvases = 0, canvasBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.removeAll();
        state.ResumeTiming();
        if (mode == SetUp::DecodeOnly) {
            for (const std::string& path : pictures) {
                SDL_Surface* surface = IMG_Load(engine::FileService::shared().fullPathForAsset(path).c_str());
                benchmark::DoNotOptimize(surface);
                SDL_FreeSurface(surface);
            }
            continue;
        }
        auto scene = Navigator::build(c.scene);
        benchmark::DoNotOptimize(scene);
        if (mode == SetUp::BuildDecodingAll) {
            for (const std::string& path : cache.paths()) {
                cache.get(path)->decodeNow();
            }
        }
        state.PauseTiming();
        decodedBytes = decoded = waiting = 0;
        for (const std::string& path : cache.paths()) {
            const auto texture = cache.get(path);
            if (texture->awaitsDecoding()) {
                ++waiting;
            } else {
                ++decoded;
                decodedBytes += 4.0 * texture->width() * texture->height();
            }
        }
        canvases = canvasBytes = 0;
        if (scene) {
            countCanvases(*scene, canvases, canvasBytes);
        }
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = mode == SetUp::DecodeOnly ? double(pictures.size()) : decoded;
    state.counters["decodedMB"] = decodedBytes / 1e6;
    state.counters["waiting"] = waiting;
    state.counters["canvases"] = canvases;
    state.counters["canvasMB"] = canvasBytes / 1e6;
    cache.removeAll();
}

// Game time at a device's pace, a frame every 1/60 s of real time, so that what is decoded ahead
// meanwhile on the worker has the time it has on a device.
void advancePaced(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        SDL_Delay(16);
        Director::get().advance(1.0f / 60);
    }
}

// The frame on which a stage of the studio first shows: dress-up (the studio entered, at rest,
// next pressed, the stage changed under the black cover) or the car (asked for, its loading
// screen played): with the stage's pictures decoded ahead while the cover or the loading screen
// plays, as the studio does, and with every picture decoded at set-up. Counts the pictures the
// frame still decoded itself.
void BM_StageFirstFrame(benchmark::State& state, Stage stage, bool decodedAtSetUp) {
    engine::RenderWindow* window = benchWindow();
    const Case makeup{"makeup", SceneId::Makeup, Stage::Makeup};
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    double decodedThen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache& cache = engine::TextureCache::shared();
        cache.removeAll();
        if (!open(makeup)) {
            state.SkipWithError("the studio cannot be built (build the assets target)");
            return;
        }
        if (decodedAtSetUp) {
            for (const std::string& path : cache.paths()) {
                cache.get(path)->decodeNow();
            }
        }
        frame(window->renderer()); // makeup at rest, drawn before
        auto* studio =
            dynamic_cast<MakeupScene*>(Director::get().getRunningScene()->getChildren().front().get());
        if (stage == Stage::Dressup) {
            studio->nextButtonClicked();
            advancePaced(0.55);
        } else {
            studio->stages.showCarScene();
            advancePaced(4);
            Director::get().advance(1.0f / 60); // the car shown
        }
        const size_t before = cache.decodedPaths().size();
        state.ResumeTiming();
        frame(window->renderer());
        state.PauseTiming();
        decodedThen = double(cache.decodedPaths().size() - before);
        Director::get().reset();
        state.ResumeTiming();
    }
    state.counters["decodedInFrame"] = decodedThen;
    engine::TextureCache::shared().removeAll();
}

// Through the loading scene as the game goes: its 4 s played (a real millisecond a frame, so the
// worker decoding ahead has time, as it has on a device), then the frame on which the route is
// taken and the next scene built and first drawn, timed. Against it, the upload alone of the
// same pictures (already decoded): what no decoding ahead can take off that frame.
void BM_ThroughLoading(benchmark::State& state, Route route) {
    engine::RenderWindow* window = benchWindow();
    if (!window || !open({"loading", SceneId::MainMenu})) {
        state.SkipWithError("no window, or the scene cannot be built (build the assets target)");
        return;
    }
    Renderer& renderer = window->renderer();
    double firstFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Director::get().reset();
        engine::TextureCache::shared().removeAll();
        Director::get().runWithScene(LoadingScene::scene(route));
        Director::get().advance(0);
        std::string before = Director::get().getRunningScene()->className();
        for (int i = 0; i < 6 * 60 && before == Director::get().getRunningScene()->className(); ++i) {
            SDL_Delay(1);
            const Uint64 start = SDL_GetPerformanceCounter();
            Director::get().advance(1.0f / 60);
            if (before != Director::get().getRunningScene()->className()) {
                frame(renderer);
                firstFrame +=
                    double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            }
        }
        state.ResumeTiming();
    }
    // The upload alone.
    std::vector<SDL_Surface*> decoded;
    std::ifstream list(engine::FileService::shared().fullPathForAsset(
        "Preload/route-" + std::to_string(routeNumber(route)) + ".txt"));
    for (std::string line; std::getline(list, line);) {
        SDL_Surface* s = IMG_Load(engine::FileService::shared().fullPathForAsset(line).c_str());
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(s);
        if (rgba) {
            decoded.push_back(rgba);
        }
    }
    double upload = 0;
    for (int round = 0; round < 3; ++round) {
        const Uint64 start = SDL_GetPerformanceCounter();
        std::vector<SDL_Texture*> uploaded;
        for (SDL_Surface* s : decoded) {
            SDL_Texture* t = SDL_CreateTexture(renderer.sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, s->w, s->h);
            SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
            uploaded.push_back(t);
        }
        benchmark::DoNotOptimize(renderer.readPixel({0, 0}));
        upload += double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        for (SDL_Texture* t : uploaded) {
            SDL_DestroyTexture(t);
        }
    }
    for (SDL_Surface* s : decoded) {
        SDL_FreeSurface(s);
    }
    state.counters["firstFrameMs"] = 1000 * firstFrame / double(state.iterations());
    state.counters["uploadMs"] = 1000 * upload / 3;
    state.counters["pictures"] = double(decoded.size());
    state.counters["ratio"] = (firstFrame / double(state.iterations())) / (upload / 3);
    Director::get().reset();
    engine::TextureCache::shared().removeAll();
}

[[maybe_unused]] const bool kRegistered = [] {
    const std::pair<const char*, Route> routes[] = {
        {"studio", Route::StudioMakeup}, {"shower", Route::Shower}, {"haldi", Route::HaldiMaking}};
    for (const auto& [name, route] : routes) {
        benchmark::RegisterBenchmark((std::string("BM_ThroughLoading/") + name).c_str(),
                                     [route = route](benchmark::State& s) { BM_ThroughLoading(s, route); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    for (const auto& [name, stage] : {std::pair{"dressup", Stage::Dressup}, std::pair{"car", Stage::Car}}) {
        for (bool decodedAtSetUp : {false, true}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_StageFirstFrame/") + name + (decodedAtSetUp ? "/decoded-at-set-up" : ""))
                    .c_str(),
                [stage = stage, decodedAtSetUp](benchmark::State& s) {
                    BM_StageFirstFrame(s, stage, decodedAtSetUp);
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(5);
        }
    }
    if (std::getenv("VELMORA_FIND_BUSIEST")) {
        benchmark::RegisterBenchmark("BM_FindBusiest", BM_FindBusiest)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    for (const Busiest& b : kBusiest) {
        benchmark::RegisterBenchmark((std::string("BM_SceneFrame/busiest/") + b.name).c_str(),
                                     [&b](benchmark::State& s) {
                                         std::function<void()> work;
                                         BM_SceneFrame(
                                             s, b.name, [&] { return openBusiest(b, work); },
                                             [&] { work(); });
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("BM_SceneFrame/") + c.name).c_str(),
                                     [&c](benchmark::State& s) {
                                         BM_SceneFrame(
                                             s, c.name, [&] { return open(c); }, [] {});
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (c.stage == Stage::None || c.stage == Stage::Makeup) {
            const std::pair<const char*, SetUp> modes[] = {{"build", SetUp::Build},
                                                           {"build-decoding-all", SetUp::BuildDecodingAll},
                                                           {"decode", SetUp::DecodeOnly}};
            for (const auto& [suffix, mode] : modes) {
                benchmark::RegisterBenchmark(
                    (std::string("BM_SceneSetUp/") + c.name + "/" + suffix).c_str(),
                    [&c, mode = mode](benchmark::State& s) { BM_SceneSetUp(s, c, mode); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(5);
            }
        }
    }
    return true;
}();

} // namespace
