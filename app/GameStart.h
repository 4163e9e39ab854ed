// The game's start-up, called once by the desktop app after the window is open and the stage is
// ready: it configures the stage and runs the first scene.
#pragma once

namespace app {

void runGame();

} // namespace app
