/*
 * Loads a script, parses it and plays it against one RunSession, then turns the outcome into an
 * exit status. Checks that need no session (the file, its syntax, the start scene's name) come
 * first; then the session is opened, the first scene is started, and the commands become calls on
 * the session, the settings store or the message bridge. A command's error travels back as text,
 * gaining its line number in Runner::run and the script's path when it is logged. The session is
 * finished and destroyed before the status is chosen, after a failed command too.
 */
#include "app/ScriptRunner.h"

#include "app/GameStart.h"
#include "app/RunSession.h"
#include "app/Script.h"
#include "app/SignalStop.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameScenes.h"
#include "game/common/Navigator.h"

#include <cmath>
#include <filesystem>

namespace app {

namespace {

// Plays parsed commands in order and remembers between them whether a finger is down. It holds the
// session by reference, so the session must outlive each call to run().
class Runner {
public:
    explicit Runner(RunSession& session) : session_(session) {}

    // Runs the commands; false with `error` for a command that cannot be carried out.
    bool run(const std::vector<ScriptCommand>& commands, std::string& error) {
        for (const ScriptCommand& c : commands) {
            if (!execute(c, error)) {
                error = "line " + std::to_string(c.line) + ": " + error;
                return false;
            }
            // Tested after the command, since that command may be what ended the game. The break
            // still leads to true, so such a run counts as a success.
            if (session_.ended()) {
                break; // the game ended itself: the rest of the script is skipped
            }
        }
        return true;
    }

private:
    bool execute(const ScriptCommand& c, std::string& error) {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
        case Kind::Wait:
            session_.frames(RunSession::framesFor(c.seconds));
            return true;
        case Kind::Down:
            session_.touchDown({c.x1, c.y1});
            down_ = true;
            return true;
        case Kind::Move:
        case Kind::Up:
            // A move or up needs an earlier down that is still held; after an up, a tap or a drag
            // the finger counts as lifted and the script gets an error instead.
            if (!down_) {
                error = std::string(c.kind == Kind::Move ? "move" : "up") + " without a touch down";
                return false;
            }
            if (c.kind == Kind::Move) {
                session_.touchMove({c.x1, c.y1});
            } else {
                session_.touchUp({c.x1, c.y1});
                down_ = false;
            }
            return true;
        case Kind::Tap:
            session_.touchDown({c.x1, c.y1});
            // One frame passes between down and up, so the game steps once with the finger held.
            session_.frames(1);
            session_.touchUp({c.x1, c.y1});
            down_ = false;
            return true;
        case Kind::Drag: {
            session_.touchDown({c.x1, c.y1});
            const long total = c.seconds < 0 ? c.moves : RunSession::framesFor(c.seconds);
            long framesDone = 0;
            for (int i = 1; i <= c.moves; ++i) {
                // Rounds the running total, not each gap, so rounding errors never add up and the
                // last move lands exactly on `total`. With 4 moves over 10 frames, due is 3, 5, 8,
                // 10 and the gaps are 3, 2, 3, 2. Negative seconds give due = i, one frame before
                // each move.
                const long due = c.seconds < 0 ? i : std::lround(static_cast<double>(total) * i / c.moves);
                session_.frames(due - framesDone);
                framesDone = due;
                const float f = static_cast<float>(i) / static_cast<float>(c.moves);
                session_.touchMove({c.x1 + (c.x2 - c.x1) * f, c.y1 + (c.y2 - c.y1) * f});
            }
            session_.touchUp({c.x2, c.y2});
            down_ = false;
            return true;
        }
        case Kind::Back:
            session_.back();
            return true;
        case Kind::Setting: {
            engine::SettingsStore& store = engine::SettingsStore::shared();
            if (c.type == "bool") {
                store.setBool(c.key, c.value == "true");
            } else if (c.type == "int") {
                // std::stoi throws on text that is no number or does not fit an int, so the value
                // must have been checked before it gets here.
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
            return session_.shot(c.key, error);
        case Kind::Tree:
            return session_.tree(c.key, error);
        }
        return true;
    }

    RunSession& session_;
    // Set by a down and cleared by up, tap and drag, the last two because they end with their own
    // touchUp.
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
    // The error_code overload does not throw; a missing path simply gives false and gets the same
    // message as a folder.
    if (!std::filesystem::is_regular_file(options.scriptPath, fileEc)) {
        readError = options.scriptPath + ": not a regular file";
    } else {
        // Success is judged by readError staying empty, not by the return value.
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
    // The scenes must be registered before the name check below, which asks Navigator what it
    // knows.
    registerGameScenes();
    std::function<std::shared_ptr<engine::Scene>()> startFactory = options.startFactory;
    // A startFactory given by the caller wins, and startScene is then not even looked up.
    if (!startFactory && !options.startScene.empty()) {
        const std::optional<SceneId> start = sceneNamed(options.startScene);
        if (!start || !Navigator::isRegistered(*start)) {
            engine::Log::error("velmora: unknown scene " + options.startScene +
                               "; known scenes: " + joined(Navigator::registeredNames()));
            return 2;
        }
        // Captures the id by value and builds nothing yet: the scene is made further down, once
        // the session is open.
        startFactory = [id = *start] { return Navigator::build(id); };
    }

    SessionOptions sessionOptions;
    sessionOptions.outDir = options.outDir;
    sessionOptions.width = options.width;
    sessionOptions.height = options.height;
    sessionOptions.seed = options.seed;
    sessionOptions.picturesDirectory = options.picturesDirectory;
    std::string error;
    std::unique_ptr<RunSession> session = RunSession::open(sessionOptions, error);
    if (!session) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
        return 1;
    }
    engine::Director& director = engine::Director::get();

    if (startFactory) {
        director.runWithScene(startFactory());
    } else {
        runGame();
    }

    Runner runner(*session);
    const bool ok = runner.run(script.commands, error);

    // finish() stands left of && so that it also runs after a failed command; its own error is
    // logged here only when the script itself went well.
    if (!session->finish(error) && ok) {
        engine::Log::error(engine::format("velmora: %s", error.c_str()));
    }
    session.reset(); // nothing of this run's stage is left for whatever runs next in the process
    // A signal outranks a script error: the run then ends with 128 plus the signal's number, for
    // example 143 for SIGTERM (15).
    if (SignalStop::requested()) {
        engine::Log::warning(
            engine::format("velmora: %s: stopped by signal %d; the records so far are written",
                           options.scriptPath.c_str(), SignalStop::requested()));
        return SignalStop::exitStatus();
    }
    if (!ok) {
        engine::Log::error(engine::format("velmora: %s: %s", options.scriptPath.c_str(), error.c_str()));
        return 2;
    }
    return 0;
}

} // namespace app
