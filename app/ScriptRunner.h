// Plays the game headless from a script, in fixed steps of 1/60 s, and records what it did
// (host messages, audio calls, scene changes, message boxes, settings, screenshots, node trees)
// into an output folder. Nothing of the user's own data is read or touched: the settings store
// and the writable directory are fresh folders inside the output folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace app {

struct RunnerOptions {
    std::string scriptPath;
    std::string outDir;
    int width = 640;
    int height = 960;
    uint32_t seed = 1;
    std::string startScene; // a scene class name; empty: the application start
    // Where the desktop host copies the run's photos (into Velmora/); empty: <outDir>/Pictures.
    std::string picturesDirectory;
    // Builds the first scene instead of startScene (for tests that bring a scene of their own).
    std::function<std::shared_ptr<engine::Scene>()> startFactory;
};

// Exit status: 0 when the script ran to its end or the game ended itself; 2 for a malformed
// script (or a start scene nobody knows), with the reason on stderr; 1 when the run could not be
// set up (no window, no output folder).
int runScript(const RunnerOptions& options);

} // namespace app
