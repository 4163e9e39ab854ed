// The one list of the game's scenes: every program that runs the game (the desktop app, the
// script runner, the tests, the benchmarks) calls registerGameScenes() once before the first scene
// is built, so every scene is there whatever the program links. Calling it again changes nothing.
#pragma once

void registerGameScenes();
