/*
 * Passes start, background and foreground calls to one delegate shared by all three.
 */
#include "app/GameStart.h"

#include "game/GameScenes.h"
#include "game/shell/AppDelegate.h"

namespace app {

namespace {
// Built on the first call rather than at program load.
AppDelegate& delegate() {
    static AppDelegate instance;
    return instance;
}
} // namespace

bool runGame() {
    registerGameScenes();
    return delegate().applicationDidFinishLaunching();
}

void enterBackground() {
    delegate().applicationDidEnterBackground();
}

void enterForeground() {
    delegate().applicationWillEnterForeground();
}

} // namespace app
