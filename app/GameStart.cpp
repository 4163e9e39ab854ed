// Until the game's own start-up is wired in here, the window shows the render demo scene.
#include "app/GameStart.h"

#include "app/DemoScene.h"

namespace app {

void runGame() {
    runDemoScene();
}

} // namespace app
