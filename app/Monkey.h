// The monkey: a seeded random player that plays the game headless in fixed steps of 1/60 s for a
// number of game minutes, at a person's pace and far beyond it — taps on random points and on the
// buttons and tools it finds in the node tree, drags short and endless, bursts of touches within
// one frame, cancelled touches and back keys, transitions or not. It starts from a scene of its
// choice (a studio stage through the flow keys) and keeps coming back to it, so a long run stays
// on that scene.
//
// When the time is up it checks that the game still answers: from wherever it stands, the back
// key and the dialog's yes (or the scene's own way on) lead to the main menu. The run's records
// (scene changes, host messages, audio, message boxes, settings) go into the output folder as a
// scripted run writes them, and monkey.json holds the figures of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace app {

struct MonkeyOptions {
    std::string outDir; // empty: a temporary folder, removed at the end
    uint32_t seed = 1;
    double minutes = 1;     // game time
    std::string startScene; // a scene class name; empty: the application start
    // For the studio: which stage the flow keys open it on ("makeup", "dressup" or "final").
    std::string stage;
    // Builds the start scene instead of startScene (tests that bring a scene of their own).
    std::function<std::shared_ptr<engine::Scene>()> startFactory;
};

// What the run did, as written to monkey.json.
struct MonkeyFigures {
    long frames = 0;
    long downs = 0, moves = 0, ups = 0, cancels = 0, backs = 0;
    long buttonTaps = 0, toolDrags = 0, bursts = 0, longDrags = 0;
    long sceneChanges = 0;
    long homecomings = 0; // times it went back to its start scene
    long restarts = 0;    // times the game ended under it (the exit dialog) and was started again
    size_t peakNodes = 0;
    size_t nodesAtOneMinute = 0;
    size_t finalNodes = 0;
    size_t peakParticles = 0;      // live particles in one scene, sampled once a game second
    int64_t peakPicturePixels = 0; // pixels of the pictures cached at once, sampled likewise
    double wallSeconds = 0;
    long peakMemoryKb = 0;
    // Game seconds spent on each screen: a scene by its class, the studio by stage as well
    // ("MakeupScene/dressup").
    std::map<std::string, long> secondsOn;
    bool exitFound = false;
    std::string exitPath; // how it got out at the end
};

// The names --stage takes, in the order of the studio's flow.
bool isStudioStage(const std::string& name);

// 0 when the run ended with the way out found; 1 when the game no longer answered at the end or
// the run could not be set up; 2 for options that name nothing (an unknown scene or stage).
int runMonkey(const MonkeyOptions& options, MonkeyFigures* figures = nullptr);

} // namespace app
