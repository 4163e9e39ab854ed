/*
 * Sets up the process-wide stage for one run, moves it forward in fixed frames and takes it down
 * when the session is destroyed. Opening goes from the data folders to the window, then to the
 * shared director, random numbers, settings store, file service, audio engine, message boxes and
 * bridge host. Since these are shared, only one session can live at a time. Touches go to the
 * dispatcher at once, between frames, and game time passes only in frames(). The recording
 * callbacks keep a bare pointer to the session's recorder, so the destructor must replace them
 * before the members go.
 */
#include "app/RunSession.h"

#include "app/DesktopHost.h"
#include "app/DesktopWindow.h"
#include "app/JsonValue.h"
#include "app/RunRecorder.h"
#include "app/SignalStop.h"
#include "app/TreeDump.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/BridgeHost.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace app {

namespace {

// framesFor() multiplies by the same 60 frames a second, so the two must change together.
constexpr float kStep = 1.0f / 60.0f;
namespace fs = std::filesystem;

// The recorded run's host: every message the game sends goes into host.jsonl, and a saved photo
// is copied the way the desktop game copies it, into the run's own Pictures folder, when the run
// copies photos.
class RecordingRunHost : public engine::BridgeHost {
public:
    // The recorder is held by reference and must outlive this host. Without copyPhotos, desktop_
    // stays empty, and a saveScreenShot message is then recorded but neither copied nor answered
    // here.
    RecordingRunHost(RunRecorder& recorder, const std::string& picturesDirectory, bool copyPhotos)
        : recorder_(recorder) {
        if (copyPhotos) {
            desktop_.emplace(DesktopHost::Options{.picturesDirectory = picturesDirectory});
        }
    }
    void receive(const std::string& method, const engine::Value& params) override {
        // Recorded before any copying, so the message is in the records even when the copy fails.
        recorder_.host(method, jsonFromValue(params));
        if (method == "saveScreenShot" && desktop_) {
            std::string error;
            // An empty result from copyPhoto is taken as failure, with the reason in error.
            const bool copied = !desktop_->copyPhoto(error).empty();
            if (!copied) {
                engine::Log::warning("the photo was not copied: " + error);
            }
            // A failed copy is answered too, with false, so the game hears the outcome either way.
            DesktopHost::answerPhotoSaved(copied);
        }
    }

private:
    RunRecorder& recorder_;
    std::optional<DesktopHost> desktop_;
};

// The one kept window of the process, opened by the first run that asks for it and never closed.
engine::RenderWindow* keptWindow(const engine::RenderWindow::Options& options, std::string& error) {
    // The pointer is released from its owner, so nothing closes the window at exit. A failed open
    // leaves it null and the next call tries again. The options count only for the call that opens
    // the window; later calls get that same window whatever they ask for.
    static engine::RenderWindow* window = nullptr;
    if (!window) {
        window = engine::RenderWindow::open(options, error).release();
    }
    return window;
}

// Writes only the fields that go with the op: an "effect" line has op, path, loop and id, a
// "music-volume" line op and volume. An op not named below gives a line with the op alone.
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
        // Four decimals hide the noise of widening a float: 0.7f becomes 0.69999998..., times
        // 10000 rounds to 7000, and 0.7 is written.
        line["volume"] = std::round(static_cast<double>(e.volume) * 10000.0) / 10000.0;
    }
    return line;
}

} // namespace

std::unique_ptr<RunSession> RunSession::open(const SessionOptions& options, std::string& error) {
    // The constructor is private, which rules out make_unique. From here on each early return
    // destroys the session, so its destructor also has to cope with a run that was only partly set
    // up.
    std::unique_ptr<RunSession> session(new RunSession());
    session->options_ = options;
    // Either an output folder or the headless option makes a run recorded; the rest of this
    // function branches on this value.
    const bool recorded = !options.outDir.empty() || options.headless;

    std::error_code ec;
    fs::path data;
    if (!options.outDir.empty()) {
        data = options.outDir;
    } else {
        // Always a new one: a folder of a guessable name in the shared temporary directory may
        // be someone else's, and is removed with everything in it at the end.
        data = engine::FileService::privateTemporaryFolder(recorded ? "velmora-run" : "velmora-demo", true,
                                                           error);
        if (data.empty()) {
            return nullptr;
        }
        // Set as soon as the folder exists, so a later failure in this function removes it as
        // well.
        session->temporary_ = true;
    }
    session->folder_ = data.string();
    fs::create_directories(data / "settings", ec);
    fs::create_directories(data / "writable", ec);
    if (ec) {
        error = "cannot make the folder " + data.string() + ": " + ec.message();
        return nullptr;
    }
    // A fresh store every run: the records of one run and seed are always the same.
    for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
        // The -wal and -shm files are SQLite's companions to the database and belong to the old
        // one, so they must go with it. A file that is not there is no error for remove().
        fs::remove(data / "settings" / name, ec);
    }

    // SDL reads these variables when its video and audio start, so they must be set before the
    // window and the mixer are opened. They stay set in the process after the run.
    if (recorded) {
        // Headless: an invisible OpenGL window and a silent audio device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        session->recorder_ = std::make_unique<RunRecorder>();
        if (!session->recorder_->open(session->folder_, error)) {
            return nullptr;
        }
    }

    engine::RenderWindow::Options windowOptions;
    windowOptions.title = kWindowTitle;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = recorded;
    // frames() paces a visible run itself; waiting for the display as well would add a second
    // delay to each frame.
    windowOptions.vsync = false;
    // The stage size is taken from the options, not from later window changes, so the window has
    // to keep its size.
    windowOptions.resizable = false;
    // The other methods draw through window_ in both cases. ownWindow_ is filled only when the
    // session is to close the window with itself.
    if (recorded && options.keepWindow) {
        session->window_ = keptWindow(windowOptions, error);
    } else {
        session->ownWindow_ = engine::RenderWindow::open(windowOptions, error);
        session->window_ = session->ownWindow_.get();
    }
    if (!session->window_) {
        error = std::string(recorded ? "cannot open a headless window: " : "cannot open a window: ") + error;
        return nullptr;
    }
    if (!recorded) {
        // A demo nobody can see would only play on for minutes: without a display it is refused.
        const char* driver = SDL_GetCurrentVideoDriver();
        // SDL returns null when no video driver is running, and a std::string must not be built
        // from null.
        const std::string name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
            error = "no display to show the game on (video driver '" + name + "')";
            return nullptr;
        }
    }

    engine::Director& director = engine::Director::get();
    // The director outlives sessions, so whatever an earlier run left is dropped before this run's
    // size is set. The seed follows before any scene runs, so the scenes draw from the start of
    // the same sequence.
    director.reset();
    director.setWinSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    engine::Random::seed(options.seed);
    engine::SettingsStore::openShared((data / "settings" / "settings.db").string());
    if (!engine::FileService::shared().setWritableDirectory((data / "writable").string(), error)) {
        return nullptr;
    }
    // With the default place, the photos of a temporary run are removed together with its folder.
    const std::string pictures =
        options.picturesDirectory.empty() ? (data / "Pictures").string() : options.picturesDirectory;

    // The lambdas below capture this bare pointer. It stays valid because recorder_ is not
    // replaced after this and the destructor's body runs before the members are destroyed.
    if (RunRecorder* recorder = session->recorder_.get()) {
        // With the real mixer no listener is attached, so such a run has no records of audio
        // calls.
        if (options.playSound) {
            engine::AudioEngine::setShared(std::make_unique<engine::SdlAudioEngine>());
        } else {
            auto audio = std::make_unique<engine::RecordingAudioEngine>();
            // The listener is attached before the engine is shared, so no call can slip by
            // unrecorded.
            audio->setListener(
                [recorder](const engine::RecordingAudioEngine::Entry& e) { recorder->audio(audioLine(e)); });
            engine::AudioEngine::setShared(std::move(audio));
        }
        engine::MessageBox::setListener([recorder](const std::string& title, const std::string& body) {
            recorder->message(title, body);
        });
        engine::MessageBridge::shared().setHost(
            std::make_shared<RecordingRunHost>(*recorder, pictures, options.copyPhotos));
        // Kept in the session because restartStage() has to give it to the director again. onScene
        // is captured by copy, so the caller's options need not live on.
        session->sceneObserver_ = [recorder, transitions = options.recordTransitions,
                                   onScene = options.onScene](const engine::Director::SceneEvent& e) {
            const bool replace = e.type == engine::Director::SceneEvent::Type::Replace;
            nlohmann::json line = nlohmann::json::object();
            line["event"] = replace ? "replace" : "entered";
            line["scene"] = e.scene->className();
            // Only a replace carries a transition; an "entered" line has just the event and the
            // scene's class name.
            if (replace && transitions) {
                line["transition"] = engine::transitionName(e.transition);
                line["duration"] = e.duration;
            }
            recorder->scene(std::move(line));
            // Calling an empty std::function throws, so the callback is tested first.
            if (onScene) {
                onScene(e);
            }
        };
        director.setSceneObserver(session->sceneObserver_);
    } else {
        // In a demo sceneObserver_ stays empty and onScene is not called.
        engine::AudioEngine::setShared(std::make_unique<engine::SdlAudioEngine>());
        // A native message box would wait for a click nobody makes: the demo says it instead.
        engine::MessageBox::setListener([](const std::string& title, const std::string& body) {
            engine::Log::info("velmora: " + (title.empty() ? std::string() : title + ": ") + body);
        });
        engine::MessageBridge::shared().setHost(
            std::make_shared<DesktopHost>(DesktopHost::Options{.picturesDirectory = pictures}));
    }
    return session;
}

RunSession::~RunSession() {
    // The stage goes first, while the bridge, audio and settings that its scenes may use are still
    // in place.
    engine::Director::get().reset();
    engine::MessageBridge::shared().reset();
    engine::MessageBox::setListener(nullptr);
    engine::AudioEngine::setShared(nullptr); // the mixer closes before SDL does
    // Moves the shared store off the run's database before the folder that holds it is removed.
    engine::SettingsStore::openShared("");
    if (temporary_) {
        std::error_code ec;
        // The error_code form does not throw on a failed removal; an exception leaving a
        // destructor would end the process.
        fs::remove_all(folder_, ec);
    }
}

void RunSession::restartStage() {
    engine::Director& director = engine::Director::get();
    // The size and the observer are given after the reset, in the order open() uses.
    director.reset();
    director.setWinSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    director.setSceneObserver(sceneObserver_);
}

long RunSession::framesFor(double seconds) {
    // Rounds to the nearest frame: 0.05 s gives 3, 0.02 s is 1.2 and gives 1, and anything under
    // 1/120 s gives none.
    return std::lround(seconds * 60.0);
}

bool RunSession::ended() const {
    return engine::Director::get().hasEnded();
}

// The end is tested before each step, so a game that has ended is not advanced again, and a count
// of zero or less does nothing. A recorded run only advances: it draws nothing here and goes as
// fast as the machine allows.
void RunSession::frames(long count) {
    engine::Director& director = engine::Director::get();
    for (long i = 0; i < count && !director.hasEnded(); ++i) {
        if (SignalStop::requested()) {
            director.end(); // as a closed window ends: the records are still written
            break;
        }
        director.advance(kStep);
        if (visible()) {
            draw();
            // A close request found here ends the director, and the loop then stops before the
            // next step.
            pumpWindowEvents();
            // A demo plays at the game's own pace: one fixed step a sixtieth of a second.
            const uint64_t frequency = SDL_GetPerformanceFrequency();
            const uint64_t now = SDL_GetPerformanceCounter();
            // frameStart_ is 0 before the first frame, which therefore waits a full step. It is
            // kept between calls, so time the caller spends outside frames() counts as part of the
            // next frame.
            const double spent = frameStart_ ? double(now - frameStart_) / double(frequency) : 0;
            if (spent < kStep) {
                // The wait is cut to whole milliseconds: with 6 ms spent, 10.67 ms remain and the
                // delay is 10.
                SDL_Delay(static_cast<Uint32>((kStep - spent) * 1000.0));
            }
            // Read after the wait, so a late frame is not made up for: the demo slows down instead
            // of rushing to catch up.
            frameStart_ = SDL_GetPerformanceCounter();
        }
    }
}

void RunSession::draw() {
    engine::Renderer& renderer = window_->renderer();
    renderer.beginFrame({0, 0, 0, 1});
    engine::Director::get().drawStage(renderer);
    if (fingerDown_) {
        drawFinger();
    }
    renderer.present();
}

void RunSession::drawFinger() {
    // A soft white disc with a pink rim where the player's finger is, so a demo can be followed.
    constexpr int kSides = 24;
    // 22 points on a stage 640 wide; a stage 320 wide gets 11.
    const float radius = 22.0f * engine::Director::get().getWinSize().width / 640.0f;
    std::vector<engine::Vertex2D> vertices;
    std::vector<int> indices;
    const auto disc = [&](float r, engine::Color4B rim, engine::Color4B middle) {
        // The index of this disc's centre. Both discs share the arrays, so the first starts at 0
        // and the second at 25, after one centre and 24 rim points.
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({finger_, middle, {0, 0}});
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            vertices.push_back({{finger_.x + r * std::cos(a), finger_.y + r * std::sin(a)}, rim, {0, 0}});
            // One triangle from the centre to two neighbouring rim points. The remainder closes
            // the circle: for i = 23 the last corner is rim point 0 again.
            indices.insert(indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % kSides});
        }
    };
    // Premultiplied colours.
    disc(radius, {150, 40, 90, 170}, {150, 40, 90, 170});
    // Added second so that it lies over the first disc and leaves the outer fifth of the radius as
    // the rim. With premultiplied alpha, equal values in all four channels are a translucent
    // white.
    disc(radius * 0.8f, {110, 110, 110, 110}, {150, 150, 150, 150});
    window_->renderer().drawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()),
                                      indices.data(), static_cast<int>(indices.size()),
                                      engine::BlendPair::normal());
}

void RunSession::pumpWindowEvents() {
    // The demo's window only listens for being closed: the player's own touches are the only input.
    SDL_Event event;
    // Empties the queue every frame; events other than a close are dropped, so real mouse clicks
    // do not reach the game.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            engine::Director::get().end();
        }
    }
}

// Each axis is scaled by itself: on a 1280 × 1920 stage the design point (320, 480) becomes (640,
// 960).
engine::Vec2 RunSession::toWorld(engine::Vec2 design) const {
    const engine::Size win = engine::Director::get().getWinSize();
    return {design.x * win.width / 640.0f, design.y * win.height / 960.0f};
}

void RunSession::touchDown(engine::Vec2 design) {
    finger_ = toWorld(design);
    // fingerDown_ only decides whether draw() shows the finger. Dispatching does not depend on it,
    // so a move without a touch down is passed on as well.
    fingerDown_ = true;
    engine::Director::get().dispatcher().touchBegan(finger_);
}

void RunSession::touchMove(engine::Vec2 design) {
    finger_ = toWorld(design);
    engine::Director::get().dispatcher().touchMoved(finger_);
}

void RunSession::touchUp(engine::Vec2 design) {
    finger_ = toWorld(design);
    fingerDown_ = false;
    engine::Director::get().dispatcher().touchEnded(finger_);
}

void RunSession::back() {
    // Only the release of the key is sent, with no press before it.
    engine::Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
}

// Draws the stage itself instead of calling draw(), so the finger marker is not in the picture. No
// game time passes.
bool RunSession::shot(const std::string& name, std::string& error) {
    engine::Renderer& renderer = window_->renderer();
    renderer.beginFrame({0, 0, 0, 1});
    engine::Director::get().drawStage(renderer);
    // Must come before present(): after the swap the contents of the back buffer are undefined.
    std::vector<uint8_t> pixels = renderer.readPixels();
    const engine::Size size = renderer.windowPixelSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    renderer.present();
    // The loop and the surface below rely on four bytes a pixel: 640 × 960 needs 2457600 bytes.
    if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        error = "the window could not be read back for shot " + name;
        return false;
    }
    // The window is opaque, but undo the premultiplication anyway so a PNG viewer sees straight alpha.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Alpha 0 would divide by zero, and 255 changes nothing.
        if (a != 0 && a != 255) {
            for (int k = 0; k < 3; ++k) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // A channel above its alpha would pass 255 and is held there.
                pixels[i + k] = static_cast<uint8_t>(std::min(255u, (pixels[i + k] * 255u + a / 2) / a));
            }
        }
    }
    // The surface borrows the pixels without copying or freeing them, so the vector must live
    // until the PNG is written.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string path = (fs::path(options_.outDir) / (name + ".png")).string();
    // A null surface skips the save and counts as failure; SDL_FreeSurface accepts null.
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        error = "cannot write " + path + ": " + SDL_GetError();
    }
    return ok;
}

bool RunSession::tree(const std::string& name, std::string& error) {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    // Without a running scene the file holds a JSON null, and the call still succeeds.
    const nlohmann::json tree = scene ? describeTree(*scene) : nlohmann::json(nullptr);
    const std::string path = (fs::path(options_.outDir) / (name + ".json")).string();
    std::ofstream out(path);
    out << jsonText(tree, 1) << "\n";
    // A stream that could not be opened stays failed through the write, so this one test catches
    // that too.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool RunSession::finish(std::string& error) {
    // A demo has no recorder and succeeds at once, leaving error untouched.
    return !recorder_ || recorder_->writeSettings(error);
}

} // namespace app
