// A small scene that exercises the renderer on the desktop (sprites, a turning tinted bar, a dot
// trail drawn with the pointer, scene transitions on click), for looking at the engine by eye.
#pragma once

namespace app {

void runDemoScene();

} // namespace app
