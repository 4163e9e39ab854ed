// The game's side of the platform's life-cycle calls: start (once, after the window is open and
// the stage is ready), going to the background and coming back.
#pragma once

namespace app {

// False when the game cannot start (it has told the player why).
bool runGame();
void enterBackground();
void enterForeground();

} // namespace app
