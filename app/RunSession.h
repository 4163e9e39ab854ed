// One run of the game driven from outside, by a play script or by the autoplay: it sets the game
// up, steps it in fixed frames of 1/60 s, feeds it touches and the back key in design points of the
// 640 × 960 frame, and takes screenshots and node trees.
//
// With an output folder the run is headless and recorded: host messages, audio calls, scene
// changes, message boxes and, at the end, the settings go into the folder (RunRecorder), and the
// settings store, the writable directory and the photo copies are fresh folders inside it.
// Without one (a demo on the screen) the window is visible, every frame is drawn and paced to
// real time, the sound plays, and the run's data lives in a temporary folder removed at the end;
// the user's own data is never read or touched either way.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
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
    RunRecorder* recorder() const { return recorder_.get(); }

private:
    RunSession() = default;
    engine::Vec2 toWorld(engine::Vec2 design) const;
    void pumpWindowEvents();
    void drawFinger();

    SessionOptions options_;
    std::string dataDir_; // the demo's temporary folder
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<engine::RenderWindow> window_;
    uint64_t frameStart_ = 0;
    engine::Vec2 finger_; // world points
    bool fingerDown_ = false;
};

} // namespace app
