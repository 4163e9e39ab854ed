#include "game/shell/LoadingScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/host/CommunicationHelper.h"
#include "game/shell/Fireworks.h"
#include "game/shell/MultiRes.h"
#include "game/shell/RouteTable.h"
#include "game/shell/SceneRegistry.h"
#include "game/shell/Sfx.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

std::shared_ptr<engine::Scene> LoadingScene::scene(int routeId) {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<LoadingScene>();
    layer->init();
    layer->routeId = routeId;
    scene->addChild(layer);
    return scene;
}

bool LoadingScene::init() {
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::hideAppLovinBannerAd();
    CommunicationHelper::showNativeAd();

    auto background = engine::Sprite::create("MainMenuScene/bg.png");
    MultiRes::doMultiResStretch(background.get());
    background->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    addChild(background, 0);

    auto text = engine::Sprite::create("LoadingScene/text.png");
    MultiRes::doMultiResAverage(text.get());
    text->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(740));
    addChild(text, 0);

    runAction(Sequence::create(DelayTime::create(0.25), CallFunc::create([this] { showFireworks(); }),
                               DelayTime::create(5)));
    runAction(Sequence::create(DelayTime::create(4), CallFunc::create([this] { replaceScene(); })));
    return true;
}

void LoadingScene::showFireworks() {
    Fireworks::showBurst(this);
}

void LoadingScene::replaceScene() {
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    Sfx::playbgmusic("mfx/gp.mp3");
    RouteTable::perform(routeId);
}

VELMORA_REGISTER_SCENE(LoadingScene)
