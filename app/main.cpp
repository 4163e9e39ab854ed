// velmora: the game in a desktop window, a scripted headless run of it (--script), the monkey
// (--monkey) or the game playing itself (--autoplay).
#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "app/DesktopWindow.h"
#include "app/GameStart.h"
#include "app/InstanceLock.h"
#include "app/Locations.h"
#include "app/LogFile.h"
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
#include <string>

// The exit status is 0 for help and version, 2 for a bad command line and 1 when the start fails;
// a finished game takes its status from SignalStop, and the other modes take theirs from their
// runner.
int main(int argc, char** argv) {
    app::SignalStop::install();
    const app::CommandLine line = app::parseCommandLine(argc, argv);
    switch (line.outcome) {
    case app::CommandLine::Outcome::Help:
        std::fputs(app::helpText().c_str(), stdout);
        return 0;
    case app::CommandLine::Outcome::Version:
        std::fputs(app::versionText().c_str(), stdout);
        return 0;
    case app::CommandLine::Outcome::UsageError:
        std::fprintf(stderr, "velmora: %s\nTry 'velmora --help' for the options.\n", line.error.c_str());
        return 2;
    case app::CommandLine::Outcome::Run:
        break;
    }

    // getenv gives null when the variable is unset, and that null is passed on as it is. An empty
    // path in the result means no folder was found; `tried` then names the places, each put on its
    // own indented line of the message.
    const app::Found assets = app::findAssetFolder(app::executableFolder(), std::getenv("VELMORA_ASSET_DIR"));
    if (assets.path.empty()) {
        std::string tried;
        for (const std::string& place : assets.tried) {
            tried += "\n  " + place;
        }
        engine::Log::error("velmora: the game's data is not in any of the places it looks (set "
                           "VELMORA_ASSET_DIR to the folder that holds it):" +
                           tried);
        return 1;
    }
    // The root must be set before the modes part ways: the icon lookup further down goes through
    // it as well.
    engine::FileService::shared().setAssetRoot(assets.path);

    // The three other modes return from this switch, so main takes no instance lock, installs no
    // log file and opens no settings store for them.
    switch (line.mode) {
    case app::Mode::Monkey:
        return app::runMonkey(line.monkey);
    case app::Mode::Autoplay:
        // Autoplay is held to a working display only when it has no output folder; with one given,
        // the check is skipped.
        if (line.autoplay.outDir.empty()) {
            if (const std::string problem = app::displayProblem(); !problem.empty()) {
                std::fprintf(stderr, "velmora: %s\n", problem.c_str());
                return 1;
            }
        }
        return app::runAutoplay(line.autoplay);
    case app::Mode::Script:
        return app::runScript(line.script);
    case app::Mode::Game:
        break;
    }

    // Checked before the data folder, log and lock are touched. The reason goes to stderr, since a
    // message box would need the display that is missing.
    if (const std::string problem = app::displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "velmora: %s\n", problem.c_str());
        return 1;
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
    // Warnings and errors also go to a file a player can find after starting from the launcher
    // (with a home folder there is a state folder).
    app::LogFile logFile(app::UserFolders::stateFolder(error) + "/velmora.log");
    // A log file that cannot be opened costs only a warning. The object is declared ahead of the
    // lock and the window, so it is destroyed after both when main returns.
    if (logFile.isOpen()) {
        logFile.install();
    } else {
        engine::Log::warning("velmora: " + logFile.problem());
    }
    // A failure here is logged and the start goes on, unlike a missing data folder, which ends it.
    if (!engine::FileService::shared().setWritableDirectory(data, error)) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
    }
    // A second copy would share the store with the first and stall on its writes: it says so and
    // goes, and the first plays on untouched.
    const app::InstanceLock instance(data + "/velmora.lock");
    // The lock has three outcomes: held by another copy ends this one, not held for some other
    // reason only warns, and held goes on quietly. `instance` lives until main returns, so the
    // lock also covers the final flush.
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
    // Opened only after the lock check, so a copy that finds another one running leaves without
    // opening the store.
    engine::SettingsStore::openShared(data + "/settings.db");

    // The parsed line is const, so the window's options are copied before the two paths are filled
    // in.
    app::DesktopOptions options = line.window;
    options.statePath = app::UserFolders::configFolder(error) + "/window.json";
    options.iconPath = engine::FileService::shared().fullPathForAsset(
        std::string("icons/hicolor/256x256/apps/") + app::kAppId + ".png");
    auto window = app::DesktopWindow::open(options, error);
    if (!window) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
        engine::MessageBox::show("Velmora cannot open its window: " + error, "Velmora cannot start");
        return 1;
    }
    // The shared engine outlives this scope unless it is cleared, while `window` is destroyed when
    // main returns. Each return below therefore sets it back to null first.
    engine::AudioEngine::setShared(std::make_unique<engine::SdlAudioEngine>());

    app::DesktopHost::Options hostOptions;
    hostOptions.logPath = data + "/host.log";
    hostOptions.picturesDirectory = app::DesktopHost::defaultPicturesDirectory();
    hostOptions.privacyNotice = app::findPrivacyNotice(app::executableFolder()).path;
    hostOptions.verbose = line.verbose;
    // The host is in place before runGame, so messages sent while the first scene is being set up
    // already have a receiver.
    engine::MessageBridge::shared().setHost(std::make_shared<app::DesktopHost>(hostOptions));

    // runGame only prepares the game and reports whether that worked; the frames come from
    // window->run. On failure the bridge and the audio are let go in the same order as at the
    // normal end.
    if (!app::runGame()) {
        engine::MessageBridge::shared().reset();
        engine::AudioEngine::setShared(nullptr);
        return 1;
    }
    window->run(line.frames);

    engine::MessageBridge::shared().reset();
    engine::AudioEngine::setShared(nullptr); // the mixer closes before SDL does
    // Flushed last, so a setting changed during the frames or while the host and audio go away is
    // still included.
    engine::SettingsStore::shared().flush();
    return app::SignalStop::exitStatus();
}
