#include "app/ScriptRunner.h"

#include "app/DesktopHost.h"
#include "app/GameStart.h"
#include "app/JsonValue.h"
#include "app/RunRecorder.h"
#include "app/Script.h"
#include "app/TreeDump.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/BridgeHost.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameScenes.h"
#include "game/common/Navigator.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The runner's host: every message the game sends goes into host.jsonl, and a saved photo is
// copied the way the desktop game copies it, into the run's own Pictures folder.
class RecordingRunHost : public engine::BridgeHost {
public:
    RecordingRunHost(RunRecorder& recorder, const std::string& picturesDirectory)
        : recorder_(recorder), desktop_(DesktopHost::Options{.picturesDirectory = picturesDirectory}) {}
    void receive(const std::string& method, const engine::Value& params) override {
        recorder_.host(method, jsonFromValue(params));
        if (method == "saveScreenShot") {
            std::string error;
            if (desktop_.copyPhoto(error).empty()) {
                engine::Log::warning("the photo was not copied: " + error);
            }
        }
    }

private:
    RunRecorder& recorder_;
    DesktopHost desktop_;
};

nlohmann::json audioLine(const engine::RecordingAudioEngine::Entry& e) {
    nlohmann::json line = {{"op", e.op}};
    const std::string& op = e.op;
    if (op == "music" || op == "effect" || op == "preload") {
        line["path"] = e.path;
    }
    if (op == "music" || op == "effect") {
        line["loop"] = e.loop;
    }
    if (op == "effect" || op == "effect-pause" || op == "effect-stop") {
        line["id"] = e.id;
    }
    if (op == "music-volume" || op == "effects-volume") {
        line["volume"] = std::round(static_cast<double>(e.volume) * 10000.0) / 10000.0;
    }
    return line;
}

class Runner {
public:
    Runner(const RunnerOptions& options, engine::RenderWindow& window) : options_(options), window_(window) {}

    // Runs the commands; false with `error` for a command that cannot be carried out.
    bool run(const std::vector<ScriptCommand>& commands, std::string& error) {
        for (const ScriptCommand& c : commands) {
            if (!execute(c, error)) {
                error = "line " + std::to_string(c.line) + ": " + error;
                return false;
            }
            if (engine::Director::get().hasEnded()) {
                break; // the game ended itself: the rest of the script is skipped
            }
        }
        return true;
    }

private:
    engine::Vec2 toWorld(float x, float y) const {
        const engine::Size win = engine::Director::get().getWinSize();
        return {x * win.width / 640.0f, y * win.height / 960.0f};
    }

    void frames(long count) {
        for (long i = 0; i < count && !engine::Director::get().hasEnded(); ++i) {
            engine::Director::get().advance(kStep);
        }
    }

    static long framesFor(double seconds) { return std::lround(seconds * 60.0); }

    bool execute(const ScriptCommand& c, std::string& error) {
        using Kind = ScriptCommand::Kind;
        engine::EventDispatcher& input = engine::Director::get().dispatcher();
        switch (c.kind) {
        case Kind::Wait:
            frames(framesFor(c.seconds));
            return true;
        case Kind::Down:
            input.touchBegan(toWorld(c.x1, c.y1));
            down_ = true;
            return true;
        case Kind::Move:
        case Kind::Up:
            if (!down_) {
                error = std::string(c.kind == Kind::Move ? "move" : "up") + " without a touch down";
                return false;
            }
            if (c.kind == Kind::Move) {
                input.touchMoved(toWorld(c.x1, c.y1));
            } else {
                input.touchEnded(toWorld(c.x1, c.y1));
                down_ = false;
            }
            return true;
        case Kind::Tap:
            input.touchBegan(toWorld(c.x1, c.y1));
            frames(1);
            input.touchEnded(toWorld(c.x1, c.y1));
            down_ = false;
            return true;
        case Kind::Drag: {
            input.touchBegan(toWorld(c.x1, c.y1));
            const long total = c.seconds < 0 ? c.moves : framesFor(c.seconds);
            long framesDone = 0;
            for (int i = 1; i <= c.moves; ++i) {
                const long due = c.seconds < 0 ? i : std::lround(static_cast<double>(total) * i / c.moves);
                frames(due - framesDone);
                framesDone = due;
                const float f = static_cast<float>(i) / static_cast<float>(c.moves);
                input.touchMoved(toWorld(c.x1 + (c.x2 - c.x1) * f, c.y1 + (c.y2 - c.y1) * f));
            }
            input.touchEnded(toWorld(c.x2, c.y2));
            down_ = false;
            return true;
        }
        case Kind::Back:
            input.keyReleased(engine::KeyCode::Back);
            return true;
        case Kind::Setting: {
            engine::SettingsStore& store = engine::SettingsStore::shared();
            if (c.type == "bool") {
                store.setBool(c.key, c.value == "true");
            } else if (c.type == "int") {
                store.setInt(c.key, std::stoi(c.value));
            } else {
                store.setString(c.key, c.value);
            }
            return true;
        }
        case Kind::Reply:
            engine::MessageBridge::shared().deliver(c.key, c.reply);
            return true;
        case Kind::Shot:
            return shot(c.key, error);
        case Kind::Tree:
            return tree(c.key, error);
        }
        return true;
    }

    bool shot(const std::string& name, std::string& error) {
        engine::Renderer& renderer = window_.renderer();
        renderer.beginFrame({0, 0, 0, 1});
        engine::Director::get().drawStage(renderer);
        std::vector<uint8_t> pixels = renderer.readPixels();
        const engine::Size size = renderer.windowPixelSize();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        renderer.present();
        if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            error = "the window could not be read back for shot " + name;
            return false;
        }
        // The window is opaque, but undo the premultiplication anyway so a PNG viewer sees straight alpha.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned a = pixels[i + 3];
            if (a != 0 && a != 255) {
                for (int k = 0; k < 3; ++k) {
                    pixels[i + k] = static_cast<uint8_t>(std::min(255u, (pixels[i + k] * 255u + a / 2) / a));
                }
            }
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        const std::string path = (std::filesystem::path(options_.outDir) / (name + ".png")).string();
        const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        if (!ok) {
            error = "cannot write " + path + ": " + SDL_GetError();
        }
        return ok;
    }

    bool tree(const std::string& name, std::string& error) {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        const nlohmann::json tree = scene ? describeTree(*scene) : nlohmann::json(nullptr);
        const std::string path = (std::filesystem::path(options_.outDir) / (name + ".json")).string();
        std::ofstream out(path);
        out << jsonText(tree, 1) << "\n";
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }

    const RunnerOptions& options_;
    engine::RenderWindow& window_;
    bool down_ = false;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out.empty() ? "(none)" : out;
}

} // namespace

int runScript(const RunnerOptions& options) {
    std::string text;
    std::string readError;
    // A folder, a device or an endless file is not a script.
    std::error_code fileEc;
    if (!std::filesystem::is_regular_file(options.scriptPath, fileEc)) {
        readError = options.scriptPath + ": not a regular file";
    } else {
        engine::FileService::readFile(options.scriptPath, text, readError, kMaxScriptBytes);
    }
    if (!readError.empty()) {
        engine::Log::error(engine::format("velmora: cannot read the script %s", readError.c_str()));
        return 2;
    }
    const ScriptParseResult script = parseScript(text);
    if (!script.ok()) {
        engine::Log::error(
            engine::format("velmora: %s: %s", options.scriptPath.c_str(), script.error.c_str()));
        return 2;
    }
    registerGameScenes();
    std::function<std::shared_ptr<engine::Scene>()> startFactory = options.startFactory;
    if (!startFactory && !options.startScene.empty()) {
        const std::optional<SceneId> start = sceneNamed(options.startScene);
        if (!start || !Navigator::isRegistered(*start)) {
            engine::Log::error("velmora: unknown scene " + options.startScene +
                               "; known scenes: " + joined(Navigator::registeredNames()));
            return 2;
        }
        startFactory = [id = *start] { return Navigator::build(id); };
    }

    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path out(options.outDir);
    fs::create_directories(out / "settings", ec);
    fs::create_directories(out / "writable", ec);
    if (ec) {
        engine::Log::error(engine::format("velmora: cannot make the output folder %s: %s",
                                          options.outDir.c_str(), ec.message().c_str()));
        return 1;
    }
    // A fresh store every run: the records of one script and seed are always the same.
    fs::remove(out / "settings" / "settings.db", ec);
    fs::remove(out / "settings" / "settings.db-wal", ec);
    fs::remove(out / "settings" / "settings.db-shm", ec);

    // Headless: an invisible OpenGL window and a silent audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    RunRecorder recorder;
    std::string error;
    if (!recorder.open(options.outDir, error)) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
        return 1;
    }

    engine::RenderWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    windowOptions.resizable = false;
    std::unique_ptr<engine::RenderWindow> window = engine::RenderWindow::open(windowOptions, error);
    if (!window) {
        engine::Log::error(engine::format("velmora: cannot open a headless window: %s", error.c_str()));
        return 1;
    }

    engine::Director& director = engine::Director::get();
    director.reset();
    director.setWinSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    engine::Random::seed(options.seed);
    engine::SettingsStore::openShared((out / "settings" / "settings.db").string());
    if (!engine::FileService::shared().setWritableDirectory((out / "writable").string(), error)) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
        return 1;
    }

    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    audio->setListener(
        [&recorder](const engine::RecordingAudioEngine::Entry& e) { recorder.audio(audioLine(e)); });
    engine::AudioEngine::setShared(std::move(audio));
    engine::MessageBox::setListener(
        [&recorder](const std::string& title, const std::string& body) { recorder.message(title, body); });
    const std::string pictures =
        options.picturesDirectory.empty() ? (out / "Pictures").string() : options.picturesDirectory;
    engine::MessageBridge::shared().setHost(std::make_shared<RecordingRunHost>(recorder, pictures));
    director.setSceneObserver([&recorder](const engine::Director::SceneEvent& e) {
        nlohmann::json line = nlohmann::json::object();
        line["event"] = e.type == engine::Director::SceneEvent::Type::Replace ? "replace" : "entered";
        line["scene"] = e.scene->className();
        if (e.type == engine::Director::SceneEvent::Type::Replace) {
            line["transition"] = engine::transitionName(e.transition);
            line["duration"] = e.duration;
        }
        recorder.scene(std::move(line));
    });

    if (startFactory) {
        director.runWithScene(startFactory());
    } else {
        runGame();
    }

    Runner runner(options, *window);
    const bool ok = runner.run(script.commands, error);

    if (!recorder.writeSettings(error) && ok) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
    }
    // Leave nothing of this run's stage behind for whatever runs next in the process.
    director.reset();
    engine::MessageBridge::shared().reset();
    engine::MessageBox::setListener(nullptr);
    engine::AudioEngine::setShared(nullptr);
    engine::SettingsStore::openShared("");
    if (!ok) {
        engine::Log::error(engine::format("velmora: %s: %s", options.scriptPath.c_str(), error.c_str()));
        return 2;
    }
    return 0;
}

} // namespace app
