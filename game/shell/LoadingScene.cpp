#include "game/shell/LoadingScene.h"

#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/PictureWarmer.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/Fireworks.h"
#include "game/common/Screen.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"
#include "game/shell/RouteTable.h"

std::shared_ptr<engine::Scene> LoadingScene::scene(Route route) {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<LoadingScene>();
    layer->init();
    layer->route = route;
    // The next scene's pictures are decoded during the wait.
    if (route != Route::None) {
        engine::PictureWarmer::shared().start(engine::format("Preload/route-%d.txt", routeNumber(route)));
    }
    scene->addChild(layer);
    return scene;
}

bool LoadingScene::init() {
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::hideAppLovinBannerAd();
    CommunicationHelper::showNativeAd();

    Screen::background(this, "MainMenuScene/bg.png");
    Screen::sprite(this, "LoadingScene/text.png", {.scale = ScaleRule::Average, .at = design(320, 740)});

    TimedSteps::after(this, 0.25, [this] { showFireworks(); });
    TimedSteps::after(this, 4, [this] { replaceScene(); });
    return true;
}

void LoadingScene::showFireworks() {
    Fireworks::showBurst(this);
}

void LoadingScene::replaceScene() {
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    Sfx::playbgmusic("mfx/gp.mp3");
    // A scripted start without a route stays here. So does a route that could not be taken (it
    // was named in the log); the back key then offers the way home, as in any activity.
    engine::PictureWarmer::shared().finish();
    if (route != Route::None && !RouteTable::perform(route)) {
        DialogHelper::addTo(this, 10, DialogHelper::BackKey::MainMenuDialog);
    }
}
