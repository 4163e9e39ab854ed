// One run of the game driven from outside, by a play script, the autoplay or the monkey: it sets the game
// up, steps it in fixed frames of 1/60 s, feeds it touches and the back key in design points of the
// 640 × 960 frame, and takes screenshots and node trees.
//
// With an output folder the run is headless and recorded: host messages, audio calls, scene
// changes, message boxes and, at the end, the settings go into the folder (RunRecorder), and the
// settings store, the writable directory and the photo copies are fresh folders inside it.
// Without one (a demo on the screen) the window is visible, every frame is drawn and paced to
// real time, the sound plays, and the run's data lives in a temporary folder removed at the end;
// a headless run without one records into such a folder. The user's own data is never read or
// touched either way.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class RenderWindow;
}

namespace app {

class RunRecorder;

struct SessionOptions {
    std::string outDir; // empty: a visible demo without records
    int width = 640;
    int height = 960;
    uint32_t seed = 1;
    // Where the desktop host copies the run's photos (into Velmora/); empty: <data>/Pictures.
    std::string picturesDirectory;

    // Recorded even without an output folder: headless, the records in a temporary folder.
    bool headless = false;
    // Recorded runs: the real mixer on the silent device instead of records of the audio calls,
    // so every sound is decoded and played to its end.
    bool playSound = false;
    // Recorded runs: a saved photo is copied as the desktop game copies it; otherwise it stays
    // where the game wrote it.
    bool copyPhotos = true;
    // Scene records name the transition and its duration.
    bool recordTransitions = true;
    // Told of every scene event of a recorded run, after its record.
    std::function<void(const engine::Director::SceneEvent&)> onScene;
    // The headless window is the process's one and stays open when the run ends: closing the last
    // window unloads the OpenGL driver, whose own allocations then read as leaks to the sanitizer.
    bool keepWindow = false;
};

class RunSession {
public:
    // The stage reset and seeded, the stores opened, the host, audio and scene records attached;
    // no scene runs yet. Null with `error` when the folder or the window cannot be made.
    static std::unique_ptr<RunSession> open(const SessionOptions& options, std::string& error);
    // Leaves nothing of the run's stage behind for whatever runs next in the process.
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // `count` fixed steps; fewer when the game ends (or the demo window is closed) on the way.
    void frames(long count);
    // The stage drawn once, with the finger where one is down: for runs that draw only now and then.
    void draw();
    // No scene and the window's size, as the game finds the stage when it is started again within
    // the run; the scene records stay attached, the stores and the random numbers go on.
    void restartStage();
    static long framesFor(double seconds);
    bool ended() const;

    void touchDown(engine::Vec2 design);
    void touchMove(engine::Vec2 design);
    void touchUp(engine::Vec2 design);
    void back();

    // DIR/NAME.png of the stage as it is now, and DIR/NAME.json of the running scene's node tree.
    bool shot(const std::string& name, std::string& error);
    bool tree(const std::string& name, std::string& error);

    // settings.json (recorded runs); false with `error` when it cannot be written.
    bool finish(std::string& error);

    bool recorded() const { return recorder_ != nullptr; }
    bool visible() const { return !recorded(); }
    const std::string& outDir() const { return options_.outDir; }
    // Where the run's data and records are: the output folder or the temporary one.
    const std::string& folder() const { return folder_; }
    RunRecorder* recorder() const { return recorder_.get(); }

private:
    RunSession() = default;
    engine::Vec2 toWorld(engine::Vec2 design) const;
    void pumpWindowEvents();
    void drawFinger();

    SessionOptions options_;
    std::string folder_;
    bool temporary_ = false; // folder_ is removed at the end
    std::unique_ptr<RunRecorder> recorder_;
    std::function<void(const engine::Director::SceneEvent&)> sceneObserver_;
    std::unique_ptr<engine::RenderWindow> ownWindow_; // null when the window is kept
    engine::RenderWindow* window_ = nullptr;
    uint64_t frameStart_ = 0;
    engine::Vec2 finger_; // world points
    bool fingerDown_ = false;
};

} // namespace app
