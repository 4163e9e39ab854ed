/*
 * Ties each shell scene's id to the way the scene is made, so that the navigator can build it on
 * request.
 */
#include "game/shell/ShellScenes.h"

#include "game/common/Navigator.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainMenuScene.h"
#include "game/shell/SelectionScene.h"
#include "game/shell/SplashScene.h"

void registerShellScenes() {
    Navigator::add<SplashScene>(SceneId::Splash);
    Navigator::add<MainMenuScene>(SceneId::MainMenu);
    Navigator::add<SelectionScene>(SceneId::Selection);
    // Loading needs the route it is to take, so it is registered with a function that passes it
    // on.
    Navigator::add(SceneId::Loading, [](Route route) { return LoadingScene::scene(route); });
}
