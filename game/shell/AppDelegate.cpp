#include "game/shell/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/shell/SplashScene.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director::get().runWithScene(SplashScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::get().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::get().startAnimation();
}
