// velmora: the game in a desktop window, a scripted headless run of it (--script), or the game
// playing itself (--autoplay).
#include "app/Autoplay.h"
#include "app/DesktopHost.h"
#include "app/DesktopWindow.h"
#include "app/GameStart.h"
#include "app/InstanceLock.h"
#include "app/Monkey.h"
#include "app/ScriptRunner.h"
#include "app/SignalStop.h"
#include "app/UserFolders.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void usage() {
    std::printf(
        "usage: velmora [--size WxH] [--verbose] [--frames N]\n"
        "       velmora --script FILE --out DIR [--size WxH] [--seed N] [--start SCENE]\n"
        "       velmora --monkey [--seed N] [--minutes M] [--start SCENE [--stage STAGE]] [--out DIR]\n"
        "       velmora --autoplay [--out DIR] [--size WxH] [--seed N] [--rounds N] [--chain NAME]\n"
        "  --size WxH     window size in points (default 640x960)\n"
        "  --verbose      print every message the game sends to its host\n"
        "  --frames N     stop after N frames (smoke runs)\n"
        "  --script FILE  play FILE headless and record what the game does into DIR\n"
        "  --seed N       seed of the game's random numbers in a scripted run (default 1)\n"
        "  --start SCENE  start a scripted run from a scene class instead of the splash\n"
        "  --autoplay     the game plays itself through every chain of the hub: in a window,\n"
        "                 or headless with --out DIR, recording what it did\n"
        "  --rounds N     how many times the autoplay takes the hub's seven buttons (default 1)\n"
        "  --chain NAME   the autoplay takes only this hub button (mehndi, spa, haircolor, car,\n"
        "                 wedding, dressup, makeup); may be given more than once\n"
        "  --monkey       random touches, drags, buttons and back keys headless for M game minutes\n"
        "                 (default 1), then a check that the back key still leads out\n"
        "  --stage STAGE  the studio stage a monkey run starts on: makeup, dressup or final\n");
}

bool parseCount(const char* text, unsigned long& out) {
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return end && *end == '\0' && end != text;
}

} // namespace

int main(int argc, char** argv) {
    app::SignalStop::install();
    app::DesktopOptions options;
    app::RunnerOptions script;
    unsigned long frames = 0;
    bool verbose = false;
    bool monkey = false;
    app::MonkeyOptions monkeyOptions;
    bool autoplay = false;
    unsigned long rounds = 1;
    std::vector<Route> chains;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long number = 0;
        if (arg == "--size" && hasValue) {
            if (!app::parseWindowSize(argv[++i], options.width, options.height)) {
                engine::Log::error(
                    engine::format("velmora: --size wants WIDTHxHEIGHT, e.g. 720x1280, not '%s'", argv[i]));
                return 2;
            }
        } else if (arg == "--frames" && hasValue) {
            if (!parseCount(argv[++i], frames) || frames == 0) {
                engine::Log::error(
                    engine::format("velmora: --frames wants a positive count, not '%s'", argv[i]));
                return 2;
            }
        } else if (arg == "--script" && hasValue) {
            script.scriptPath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            script.outDir = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            if (!parseCount(argv[++i], number) || number > 0xffffffffUL) {
                engine::Log::error(engine::format("velmora: --seed wants a whole number, not '%s'", argv[i]));
                return 2;
            }
            script.seed = static_cast<uint32_t>(number);
        } else if (arg == "--start" && hasValue) {
            script.startScene = argv[++i];
        } else if (arg == "--monkey") {
            monkey = true;
        } else if (arg == "--minutes" && hasValue) {
            char* end = nullptr;
            monkeyOptions.minutes = std::strtod(argv[++i], &end);
            if (!end || *end != '\0' || !(monkeyOptions.minutes > 0 && monkeyOptions.minutes <= 24 * 60)) {
                engine::Log::error(engine::format(
                    "velmora: --minutes wants game minutes above 0, at most a day, not '%s'", argv[i]));
                return 2;
            }
        } else if (arg == "--stage" && hasValue) {
            monkeyOptions.stage = argv[++i];
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--chain" && hasValue) {
            const std::string name = argv[++i];
            Route route = Route::None;
            for (const app::HubButton& button : app::hubButtons()) {
                route = name == button.name ? button.route : route;
            }
            if (route == Route::None) {
                engine::Log::error("velmora: --chain wants one of mehndi, spa, haircolor, car, wedding, "
                                   "dressup, makeup, not '" +
                                   name + "'");
                return 2;
            }
            chains.push_back(route);
        } else if (arg == "--rounds" && hasValue) {
            if (!parseCount(argv[++i], rounds) || rounds == 0 || rounds > 1000) {
                engine::Log::error(
                    engine::format("velmora: --rounds wants a count from 1 to 1000, not '%s'", argv[i]));
                return 2;
            }
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            engine::Log::error(engine::format("velmora: unknown option '%s'", arg.c_str()));
            usage();
            return 2;
        }
    }

    if (monkey) {
        if (!script.scriptPath.empty()) {
            engine::Log::error("velmora: --monkey plays by itself; it takes no --script");
            return 2;
        }
        monkeyOptions.outDir = script.outDir;
        monkeyOptions.seed = script.seed;
        monkeyOptions.startScene = script.startScene;
        return app::runMonkey(monkeyOptions);
    }
    if (autoplay) {
        if (!script.scriptPath.empty() || !script.startScene.empty()) {
            engine::Log::error(
                "velmora: --autoplay plays by itself from the start; it takes no --script or --start");
            return 2;
        }
        app::AutoplayOptions play;
        play.outDir = script.outDir;
        play.width = options.width;
        play.height = options.height;
        play.seed = script.seed;
        play.rounds = static_cast<int>(rounds);
        play.buttons = chains;
        return app::runAutoplay(play);
    }
    if (!script.scriptPath.empty() || !script.outDir.empty()) {
        if (script.scriptPath.empty() || script.outDir.empty()) {
            engine::Log::error("velmora: a scripted run needs both --script FILE and --out DIR");
            return 2;
        }
        script.width = options.width;
        script.height = options.height;
        return app::runScript(script);
    }

    // The player's own data: settings, the writable directory and the host's log.
    std::string error;
    const std::string data = app::UserFolders::dataFolder(error);
    if (data.empty()) {
        engine::Log::error("velmora: cannot start: " + error +
                           " (the settings and photos are kept under it)");
        engine::MessageBox::show("Velmora cannot start: " + error + ".", "Velmora");
        return 1;
    }
    if (!engine::FileService::shared().setWritableDirectory(data, error)) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
    }
    // A second copy would share the store with the first and stall on its writes: it says so and
    // goes, and the first plays on untouched.
    const app::InstanceLock instance(data + "/velmora.lock");
    if (instance.heldByAnother()) {
        engine::Log::error("velmora: " + instance.problem());
        engine::MessageBox::show(
            "Velmora is already open. Please go back to it; only one copy can run at a time.",
            "Velmora is already running");
        return 1;
    }
    if (!instance.held()) {
        engine::Log::warning("velmora: " + instance.problem() + "; starting anyway");
    }
    engine::SettingsStore::openShared(data + "/settings.db");

    auto window = app::DesktopWindow::open(options, error);
    if (!window) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
        return 1;
    }
    engine::AudioEngine::setShared(std::make_unique<engine::SdlAudioEngine>());

    app::DesktopHost::Options hostOptions;
    hostOptions.logPath = data + "/host.log";
    hostOptions.picturesDirectory = app::DesktopHost::defaultPicturesDirectory();
    hostOptions.privacyNotice = VELMORA_PRIVACY_NOTICE;
    hostOptions.verbose = verbose;
    engine::MessageBridge::shared().setHost(std::make_shared<app::DesktopHost>(hostOptions));

    if (!app::runGame()) {
        engine::MessageBridge::shared().reset();
        engine::AudioEngine::setShared(nullptr);
        return 1;
    }
    window->run(frames);

    engine::MessageBridge::shared().reset();
    engine::AudioEngine::setShared(nullptr); // the mixer closes before SDL does
    engine::SettingsStore::shared().flush();
    return app::SignalStop::exitStatus();
}
