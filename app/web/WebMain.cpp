// velmora in a web page: the same game and window code as on the desktop, on the page's canvas.
// The page (web/index.html) downloads the data packages into the file system at /assets before
// this runs. The player's settings live in the browser's storage (IndexedDB, mounted at /data),
// which is read once before the game starts and written back after every frame that changed it.
// The browser drives the frames: each is one callback, and nothing here ever waits.
#include "app/DesktopHost.h"
#include "app/DesktopWindow.h"
#include "app/GameStart.h"
#include "app/web/WebPage.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"

#include <emscripten.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";

struct Page {
    std::unique_ptr<app::DesktopWindow> window;
    bool settingsChanged = false;
    double lastFrameMs = 0; // the game's own share of the last frame: events, a step, drawing
};
Page& page() {
    static Page instance;
    return instance;
}

void frame() {
    Page& p = page();
    const double start = emscripten_get_now();
    const bool running = p.window->runFrame();
    p.lastFrameMs = emscripten_get_now() - start;
    if (!running) {
        // The game ended (its own quit): the page stays, showing the last frame.
        emscripten_cancel_main_loop();
        app::web::saveData();
        return;
    }
    if (p.settingsChanged) {
        p.settingsChanged = false;
        app::web::saveData();
    }
}

void start() {
    // The game's messages ("Picture saved") show on the page, not in a dialog that stops it.
    engine::MessageBox::setListener(app::web::showMessage);
    engine::FileService::shared().setAssetRoot(kAssets);
    std::string error;
    if (!engine::FileService::shared().setWritableDirectory(kData, error)) {
        engine::Log::error("velmora: " + error + "; this visit's settings are not kept");
    }
    engine::SettingsStore::openShared(std::string(kData) + "/settings.db");
    engine::SettingsStore::shared().setWriteObserver([] { page().settingsChanged = true; });

    app::DesktopOptions options;
    options.width = 0; // the largest portrait in the page
    options.height = 0;
    options.vsync = true;
    page().window = app::DesktopWindow::open(options, error);
    if (!page().window) {
        engine::Log::error("velmora: " + error);
        app::web::showProblem("Velmora cannot draw in this browser: " + error);
        return;
    }
    engine::AudioEngine::setShared(std::make_unique<engine::SdlAudioEngine>());

    app::DesktopHost::Options host;
    host.verbose = true; // every message on the console
    host.privacyNotice = "privacy.html";
    host.keepPhoto = app::web::offerPhoto;
    engine::MessageBridge::shared().setHost(std::make_shared<app::DesktopHost>(host));

    if (!app::runGame()) {
        app::web::showProblem("Velmora could not start.");
        return;
    }
    app::web::gameStarted();
    // 0: at the browser's own frame rate; false: main returns at once and the page keeps running.
    emscripten_set_main_loop(frame, 0, false);
}

} // namespace

extern "C" {

// The page's calls into the game.
EMSCRIPTEN_KEEPALIVE void velmora_start() {
    start();
}
// The browser's back gesture, which the page keeps from leaving the game.
EMSCRIPTEN_KEEPALIVE void velmora_back() {
    engine::Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
}
// The page was hidden (another tab, the phone's home screen) or shown again.
EMSCRIPTEN_KEEPALIVE void velmora_visible(int visible) {
    if (visible) {
        app::enterForeground();
    } else {
        app::enterBackground();
        app::web::saveData();
    }
}
// The name of the running scene, for the page's tests; empty before the first one.
EMSCRIPTEN_KEEPALIVE const char* velmora_scene() {
    static std::string name;
    const engine::Scene* scene = engine::Director::get().getRunningScene();
    name = scene ? scene->className() : "";
    return name.c_str();
}

// The game's own clock in seconds: what its timed steps wait on (it runs slower than the wall's
// when frames take longer than a tenth of a second), for the page's tests.
EMSCRIPTEN_KEEPALIVE double velmora_time() {
    return engine::Director::get().getTime();
}

// How long the last frame callback took, in milliseconds, for the page's benchmark (the browser
// then composites and presents the canvas on its own time).
EMSCRIPTEN_KEEPALIVE double velmora_frame_ms() {
    return page().lastFrameMs;
}

// A stored setting as text, "" when it is not set: how the page's tests see what a reload kept.
EMSCRIPTEN_KEEPALIVE const char* velmora_setting(const char* key) {
    static std::string text;
    const auto& store = engine::SettingsStore::shared();
    text = key && store.has(key) ? store.getString(key) : "";
    return text.c_str();
}

} // extern "C"

int main() {
    // The page's C library starts with a file-creation mask of 0777, which would make every file
    // the game writes unreadable to itself; a process on the desktop starts with 022.
    umask(022);
    // The stored settings are read into /data first; the game starts when they are there.
    app::web::loadData(kData);
    return 0;
}
