#include "app/Monkey.h"

#include "app/GameStart.h"
#include "app/RunSession.h"
#include "app/SignalStop.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameScenes.h"
#include "game/common/Navigator.h"
#include "game/common/SceneId.h"
#include "game/common/SettingsKeys.h"
#include "game/shell/RouteTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr float kWidth = 640, kHeight = 960;
// Away from its start scene this long, the monkey goes back to it: a run stays mostly on the scene
// it was started for, and still sees a little of where that scene leads.
constexpr long kHomeAfterFrames = 10 * 60;
// Fingers leave the glass now and then: a touch may start or wander this far outside the window.
constexpr float kOvershoot = 80;
// Drawn now and then, so the drawing of every state is gone through without the cost of 60 a second.
constexpr long kDrawEvery = 4;

size_t countNodes(const engine::Node& node) {
    size_t n = 1;
    for (const auto& child : node.getChildren()) {
        n += countNodes(*child);
    }
    return n;
}

void collect(engine::Node& node, const std::function<bool(const engine::Node&)>& test,
             std::vector<engine::Node*>& out) {
    if (!node.isVisible()) {
        return;
    }
    if (test(node)) {
        out.push_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        collect(*child, test, out);
    }
}

Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool onScreen(Vec2 p) {
    return p.x >= 0 && p.x <= kWidth && p.y >= 0 && p.y <= kHeight;
}

std::string runningSceneName() {
    engine::Director& director = engine::Director::get();
    if (director.isInTransition()) {
        return {};
    }
    engine::Scene* scene = director.getRunningScene();
    return scene ? scene->className() : std::string();
}

// The running scene's class, and for the studio the stage it shows: its dress-up, car or finale
// layer when one is visible, makeup otherwise.
std::string screenName() {
    const std::string scene = runningSceneName();
    if (scene != sceneName(SceneId::Makeup)) {
        return scene.empty() ? "(transition)" : scene;
    }
    engine::Node* studio = engine::Director::get().getRunningScene()->getChildren().front().get();
    for (const auto& [layer, stage] :
         {std::pair{finaleName(), "final"}, std::pair{sceneName(SceneId::Car), "car"},
          std::pair{"DressupLayer", "dressup"}}) {
        for (const auto& child : studio->getChildren()) {
            if (child->className() == layer && child->isVisible()) {
                return scene + "/" + stage;
            }
        }
    }
    return scene + "/makeup";
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class Monkey {
public:
    Monkey(const MonkeyOptions& options, MonkeyFigures& figures, RunSession& session)
        : options_(options), figures_(figures), session_(session), random_(options.seed) {}

    // False when there is no scene to play on (the game could not start, or the start scene
    // could not be built; both have said why).
    bool start() {
        setStageKeys();
        engine::Director& director = engine::Director::get();
        if (options_.startFactory) {
            director.runWithScene(options_.startFactory());
        } else if (options_.startScene.empty()) {
            return runGame();
        } else if (auto scene = Navigator::build(*sceneNamed(options_.startScene), homeRoute())) {
            director.runWithScene(std::move(scene));
        }
        return director.getRunningScene() != nullptr;
    }

    void play() {
        const long total = std::lround(options_.minutes * 60.0 * 60.0);
        while (figures_.frames < total && !SignalStop::requested()) {
            oneMove();
        }
        release();
    }

    // From wherever it stands, a person's way out: the back key opens the main-menu dialog (a
    // dialog left open is shut first, a rate dialog answered no) and its yes leads to the main
    // menu; a splash or loading screen is waited out. On the main menu the exit dialog's yes ends
    // the game, which counts as out too.
    bool findTheWayOut() {
        release();
        frames(60);
        std::string path;
        for (int attempt = 0; attempt < 12; ++attempt) {
            if (ended()) {
                figures_.exitPath = path + "the game ended";
                return true;
            }
            const std::string here = runningSceneName();
            path += (here.empty() ? std::string("(transition)") : here) + " ";
            if (engine::Node* no = shownPicture("Dialogs/no.png"); no && !shownPicture("Dialogs/yes.png")) {
                tapAt(centreOf(*no), 3);
                frames(40);
                continue;
            }
            if (engine::Node* yes = shownPicture("Dialogs/yes.png")) {
                frames(30); // the buttons slide in before they can be hit where they rest
                yes = shownPicture("Dialogs/yes.png");
                if (!yes) {
                    continue;
                }
                tapAt(centreOf(*yes), 3);
                path += "yes → ";
                frames(150);
                if (ended()) {
                    figures_.exitPath = path + "the game ended";
                    return true;
                }
                const std::string menu = sceneName(SceneId::MainMenu);
                if (runningSceneName() == menu && here != menu) {
                    figures_.exitPath = path + menu;
                    return true;
                }
                continue;
            }
            sendBack();
            path += "back → ";
            frames(45);
            if (!shownPicture("Dialogs/yes.png") && !shownPicture("Dialogs/no.png")) {
                frames(5 * 60); // no dialog here: a screen that moves on by itself
            }
        }
        figures_.exitPath = path + "stuck";
        return false;
    }

private:
    // --- the stage ---------------------------------------------------------------------------

    bool ended() const { return session_.ended(); }

    void frames(long count) {
        for (long i = 0; i < count && !ended(); ++i) {
            session_.frames(1);
            ++figures_.frames;
            ++sinceHome_;
            if (figures_.frames % kDrawEvery == 0) {
                session_.draw();
            }
            if (figures_.frames % 60 == 0) {
                measure();
            }
        }
    }

    void measure() {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        const size_t nodes = scene ? countNodes(*scene) : 0;
        figures_.peakNodes = std::max(figures_.peakNodes, nodes);
        figures_.peakParticles = std::max(figures_.peakParticles, engine::ParticleSystem::particlesIn(scene));
        figures_.peakPicturePixels =
            std::max(figures_.peakPicturePixels, engine::TextureCache::shared().pixels());
        figures_.finalNodes = nodes;
        ++figures_.secondsOn[screenName()];
        if (figures_.frames == 60 * 60) {
            figures_.nodesAtOneMinute = nodes;
        }
        if (runningSceneName() == home()) {
            sinceHome_ = 0;
        }
    }

    std::string home() const { return options_.startScene; }
    // A loading screen is always on its way somewhere: a route of the hub's, chosen by the seed.
    // A loading scene at home takes one route of the table, picked by the seed.
    Route homeRoute() const {
        const auto routes = RouteTable::routes();
        return sceneNamed(home()) == SceneId::Loading ? routes[options_.seed % routes.size()].route
                                                      : Route::None;
    }

    void setStageKeys() {
        if (options_.stage.empty()) {
            return;
        }
        engine::SettingsStore& store = engine::SettingsStore::shared();
        store.setBool(Keys::ShowDressup, options_.stage == "dressup");
        store.setBool(Keys::ShowFinalScene, options_.stage == "final");
    }

    // The game ended (the exit dialog's yes) or the monkey has wandered off for long: back to the
    // start, as a player who opens the game again.
    void comeHomeIfAway() {
        if (ended() && !SignalStop::requested()) {
            ++figures_.restarts;
            down_ = false;
            session_.restartStage();
            start();
            return;
        }
        if (!home().empty() && sinceHome_ > kHomeAfterFrames && !engine::Director::get().isInTransition()) {
            ++figures_.homecomings;
            release();
            setStageKeys();
            Navigator::goTo(*sceneNamed(home()), Transition::fade(0.5f), homeRoute());
            sinceHome_ = 0;
        }
    }

    // --- the hands ---------------------------------------------------------------------------

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    Vec2 anyPoint() {
        if (chance(0.05)) {
            return {uniform(-kOvershoot, kWidth + kOvershoot), uniform(-kOvershoot, kHeight + kOvershoot)};
        }
        return {uniform(0, kWidth), uniform(0, kHeight)};
    }

    // Touches go to the stage in its own points: the monkey's window is the 640 × 960 design frame.
    engine::EventDispatcher& input() { return engine::Director::get().dispatcher(); }

    void down(Vec2 at) {
        if (down_) {
            up(finger_);
        }
        input().touchBegan(at);
        down_ = true;
        finger_ = at;
        ++figures_.downs;
    }
    void move(Vec2 to) {
        input().touchMoved(to);
        finger_ = to;
        ++figures_.moves;
    }
    void up(Vec2 at) {
        input().touchEnded(at);
        down_ = false;
        ++figures_.ups;
    }
    void cancel() {
        input().touchCancelled();
        down_ = false;
        ++figures_.cancels;
    }
    void release() {
        if (down_) {
            up(finger_);
        }
    }
    void sendBack() {
        session_.back();
        ++figures_.backs;
    }

    void tapAt(Vec2 at, long hold) {
        down(at);
        frames(hold);
        up(at);
    }

    // From `from` to `to` in `moves` moves, `perFrame` of them between two frames; a wandering
    // path when `wander` is set.
    void dragPath(Vec2 from, Vec2 to, int moves, int perFrame, bool wander) {
        down(from);
        Vec2 at = from;
        for (int i = 1; i <= moves && !ended(); ++i) {
            if (wander) {
                at = {std::clamp(at.x + uniform(-40, 40), -kOvershoot, kWidth + kOvershoot),
                      std::clamp(at.y + uniform(-40, 40), -kOvershoot, kHeight + kOvershoot)};
            } else {
                const float f = static_cast<float>(i) / static_cast<float>(moves);
                at = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            }
            move(at);
            if (i % perFrame == 0) {
                frames(1);
            }
            if (chance(0.002)) {
                cancel(); // a call comes in, the palm lands on the glass
                return;
            }
        }
        up(at);
    }

    // --- the eyes ----------------------------------------------------------------------------

    std::vector<engine::Node*> shown(const std::function<bool(const engine::Node&)>& test) {
        std::vector<engine::Node*> found;
        if (engine::Scene* scene = engine::Director::get().getRunningScene()) {
            collect(*scene, test, found);
        }
        return found;
    }

    engine::Node* shownPicture(const std::string& path) {
        auto found =
            shown([&](const engine::Node& n) { return n.picturePath() == path && onScreen(centreOf(n)); });
        return found.empty() ? nullptr : found.back(); // the frontmost
    }

    engine::Node* pick(const std::vector<engine::Node*>& nodes) {
        return nodes.empty() ? nullptr : nodes[static_cast<size_t>(between(0, int(nodes.size()) - 1))];
    }

    // Buttons, toggles and table cells: what a player sees as something to press.
    engine::Node* anyButton() {
        return pick(shown([](const engine::Node& n) {
            const std::string kind = n.kind();
            return (kind == "button" || kind == "toggle") && onScreen(centreOf(n));
        }));
    }

    // Tagged pictures: the tools of a bar, the items of a table, the parts of the bride.
    engine::Node* anyTool() {
        return pick(shown([](const engine::Node& n) {
            return std::string(n.kind()) == "sprite" && n.getTag() != engine::Node::kInvalidTag &&
                   onScreen(centreOf(n));
        }));
    }

    // --- one thing a player does ---------------------------------------------------------------

    void oneMove() {
        comeHomeIfAway();
        const int roll = between(0, 99);
        if (roll < 24) {
            engine::Node* button = anyButton();
            ++figures_.buttonTaps;
            tapAt(button ? centreOf(*button) : anyPoint(), between(1, 8));
        } else if (roll < 44) {
            engine::Node* tool = anyTool();
            ++figures_.toolDrags;
            const Vec2 from = tool ? centreOf(*tool) : anyPoint();
            dragPath(from, anyPoint(), between(4, 90), chance(0.8) ? 1 : between(2, 6), chance(0.3));
        } else if (roll < 52) {
            tapAt(anyPoint(), between(0, 10));
        } else if (roll < 60) {
            dragPath(anyPoint(), anyPoint(), between(2, 40), 1, false);
        } else if (roll < 67) {
            // Inhuman: a handful of touches within one frame, on buttons and anywhere.
            ++figures_.bursts;
            const int count = between(3, 20);
            for (int i = 0; i < count; ++i) {
                engine::Node* button = chance(0.5) ? anyButton() : nullptr;
                tapAt(button ? centreOf(*button) : anyPoint(), 0);
            }
            frames(1);
        } else if (roll < 71) {
            // A finger that never leaves: thousands of moves, several a frame.
            ++figures_.longDrags;
            engine::Node* tool = anyTool();
            dragPath(tool ? centreOf(*tool) : anyPoint(), anyPoint(), between(500, 3000), between(1, 8),
                     true);
        } else if (roll < 75) {
            const int count = chance(0.3) ? between(2, 4) : 1;
            for (int i = 0; i < count; ++i) {
                sendBack();
            }
            frames(between(1, 30));
        } else if (roll < 77) {
            // A back key with a finger down, then the touch lands somewhere else.
            down(anyPoint());
            sendBack();
            frames(between(0, 5));
            move(anyPoint());
            up(finger_);
        } else if (roll < 97) {
            frames(between(1, 120)); // a person looks before the next touch
        } else {
            frames(between(300, 1800)); // puts the phone down for a while
        }
    }

    const MonkeyOptions& options_;
    MonkeyFigures& figures_;
    RunSession& session_;
    std::mt19937 random_;
    bool down_ = false;
    Vec2 finger_;
    long sinceHome_ = 0;
};

nlohmann::json figuresJson(const MonkeyOptions& options, const MonkeyFigures& f) {
    return {
        {"seed", options.seed},
        {"minutes", options.minutes},
        {"start", options.startScene.empty() ? "(application start)" : options.startScene},
        {"stage", options.stage},
        {"frames", f.frames},
        {"events",
         {{"down", f.downs}, {"move", f.moves}, {"up", f.ups}, {"cancel", f.cancels}, {"back", f.backs}}},
        {"buttonTaps", f.buttonTaps},
        {"toolDrags", f.toolDrags},
        {"bursts", f.bursts},
        {"longDrags", f.longDrags},
        {"sceneChanges", f.sceneChanges},
        {"homecomings", f.homecomings},
        {"restarts", f.restarts},
        {"nodes", {{"peak", f.peakNodes}, {"atOneMinute", f.nodesAtOneMinute}, {"final", f.finalNodes}}},
        {"peakParticles", f.peakParticles},
        {"peakPicturePixels", f.peakPicturePixels},
        {"wallSeconds", std::round(f.wallSeconds * 10) / 10},
        {"peakMemoryKb", f.peakMemoryKb},
        {"secondsOn", f.secondsOn},
        {"exitFound", f.exitFound},
        {"exitPath", f.exitPath},
    };
}

} // namespace

bool isStudioStage(const std::string& name) {
    return name == "makeup" || name == "dressup" || name == "final";
}

int runMonkey(const MonkeyOptions& options, MonkeyFigures* out) {
    registerGameScenes();
    if (!options.startScene.empty()) {
        const std::optional<SceneId> start = sceneNamed(options.startScene);
        if (!start || !Navigator::isRegistered(*start)) {
            engine::Log::error("velmora: --monkey: unknown scene " + options.startScene);
            return 2;
        }
    }
    if (!options.stage.empty() &&
        (!isStudioStage(options.stage) || sceneNamed(options.startScene) != SceneId::Makeup)) {
        engine::Log::error("velmora: --stage takes makeup, dressup or final, with --start MakeupScene");
        return 2;
    }

    MonkeyFigures figures;
    SessionOptions sessionOptions;
    sessionOptions.outDir = options.outDir;
    sessionOptions.width = static_cast<int>(kWidth);
    sessionOptions.height = static_cast<int>(kHeight);
    sessionOptions.seed = options.seed;
    sessionOptions.headless = true;
    sessionOptions.playSound = true;   // on the silent device: every sound is decoded and played to its end
    sessionOptions.copyPhotos = false; // a photo the monkey saves stays where the game wrote it
    sessionOptions.recordTransitions = false;
    sessionOptions.keepWindow = true;
    sessionOptions.onScene = [&figures](const engine::Director::SceneEvent& e) {
        if (e.type == engine::Director::SceneEvent::Type::Replace) {
            ++figures.sceneChanges;
        }
    };
    std::string error;
    std::unique_ptr<RunSession> session = RunSession::open(sessionOptions, error);
    if (!session) {
        engine::Log::error("velmora: " + error);
        return 1;
    }

    Monkey monkey(options, figures, *session);
    const auto began = std::chrono::steady_clock::now();
    const bool started = monkey.start();
    if (started) {
        monkey.play();
        if (SignalStop::requested()) {
            figures.exitPath = "stopped by signal " + std::to_string(SignalStop::requested());
        } else {
            figures.exitFound = monkey.findTheWayOut();
        }
    } else {
        figures.exitPath = "the game did not start";
    }
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    figures.peakMemoryKb = peakMemoryKb();

    const nlohmann::json summary = figuresJson(options, figures);
    std::ofstream(fs::path(session->folder()) / "monkey.json") << summary.dump(2) << "\n";
    std::printf("%s\n", summary.dump().c_str());
    if (!session->finish(error)) {
        engine::Log::error("velmora: " + error);
    }
    session.reset(); // nothing of the run's stage is left for whatever runs next in the process
    if (out) {
        *out = figures;
    }
    if (SignalStop::requested()) {
        return SignalStop::exitStatus();
    }
    if (!figures.exitFound) {
        engine::Log::error("velmora: --monkey: after the run the game gave no way out: " + figures.exitPath);
        return 1;
    }
    return 0;
}

} // namespace app
