#include "game/shell/SplashScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/shell/MultiRes.h"
#include "game/shell/SceneRegistry.h"

std::shared_ptr<engine::Scene> SplashScene::scene() {
    return engine::Scene::withLayer<SplashScene>();
}

bool SplashScene::init() {
    auto& settings = engine::SettingsStore::shared();
    settings.setBool("Was In GamePlay", false);
    settings.setBool("In App Review", false);

    auto background = engine::Sprite::create("Splash/bg.png");
    MultiRes::doMultiResStretch(background.get());
    background->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    addChild(background, 0);

    auto logo = engine::Sprite::create("Splash/logo.png");
    MultiRes::doMultiResAverage(logo.get());
    logo->setPosition(MultiRes::getMultiResX(307), MultiRes::getMultiResY(500));
    addChild(logo, 0);

    runAction(engine::Sequence::create(engine::DelayTime::create(3),
                                       engine::CallFunc::create([this] { replaceScene(); })));
    return true;
}

void SplashScene::replaceScene() {
    // By name: the menu is its own part of the game, and the splash needs nothing else of it.
    if (auto mainMenu = SceneRegistry::find("MainMenuScene")) {
        engine::Director::get().replaceScene(mainMenu(), engine::TransitionKind::Fade, 0.5f);
    }
}

VELMORA_REGISTER_SCENE(SplashScene)
