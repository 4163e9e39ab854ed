#include "game/shell/SelectionScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/host/DialogHelper.h"
#include "game/shell/Banner.h"
#include "game/shell/Fireworks.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MultiRes.h"
#include "game/shell/SceneRegistry.h"
#include "game/shell/Sfx.h"

#include <vector>

using engine::CallFunc;
using engine::DelayTime;
using engine::ImageButton;
using engine::RepeatForever;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {
float X(float v) {
    return MultiRes::getMultiResX(v);
}
float Y(float v) {
    return MultiRes::getMultiResY(v);
}

struct HubButton {
    int tag; // the route id
    const char* picture;
    float enterX;
    float rowY;
    Vec2 anchor;
};

// Even entries come in from the left, odd ones from the right, one row every 115 points, except
// that spa and hair colour share a row: their anchors put each 5% of its own width off the centre
// line, so the pair sits side by side around x 320.
const HubButton kButtons[] = {
    {1, "SelectionScene/wedding.png", -380, 100, {0.5f, 0.5f}},
    {8, "SelectionScene/car decoration.png", 1340, 215, {0.5f, 0.5f}},
    {2, "SelectionScene/dressup.png", -380, 330, {0.5f, 0.5f}},
    {3, "SelectionScene/makeup.png", 1340, 445, {0.5f, 0.5f}},
    {4, "SelectionScene/spa.png", -380, 560, {1.05f, 0.5f}},
    {9, "SelectionScene/hair color.png", 1340, 560, {-0.05f, 0.5f}},
    {5, "SelectionScene/mehndi.png", -380, 675, {0.5f, 0.5f}},
};
} // namespace

std::shared_ptr<engine::Scene> SelectionScene::scene() {
    return engine::Scene::withLayer<SelectionScene>();
}

bool SelectionScene::init() {
    if (!Layer::init()) {
        return false;
    }
    addBanner();
    engine::SettingsStore::shared().setBool("Show Dressup", false);
    engine::SettingsStore::shared().setBool("Show FinalScene", false);
    initScreen();
    return true;
}

void SelectionScene::addBanner() {
    Banner::addTo(this);
}

void SelectionScene::initScreen() {
    auto background = Sprite::create("SelectionScene/bg.png");
    MultiRes::doMultiResStretch540(background.get());
    background->setPosition(X(320), Y(480));
    addChild(background, 0);

    auto logo = Sprite::create("SelectionScene/logo.png");
    MultiRes::doMultiResAverage(logo.get());
    logo->setPosition(X(320), Y(790));
    addChild(logo, 0);

    std::vector<std::shared_ptr<engine::MenuItem>> buttons;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const HubButton& entry = kButtons[i];
        auto button = ImageButton::create(entry.picture, entry.picture,
                                          [this](ImageButton* pressed) { buttonClicked(pressed); });
        MultiRes::doMultiResAverage(button.get());
        button->setAnchorPoint(entry.anchor);
        button->setTag(entry.tag);
        button->setPosition(X(entry.enterX), Y(entry.rowY));
        button->runAction(Sequence::create(
            DelayTime::create(0.35 + 0.1 * double(i)),
            engine::EaseOut::create(engine::MoveTo::create(0.4, {X(320), Y(entry.rowY)}), 1)));
        buttons.push_back(std::move(button));
    }
    auto menu = engine::Menu::create(std::move(buttons));
    menu->setPosition(0, 0);
    addChild(menu, 1);

    auto dialogs = DialogHelper::create();
    DialogHelper* dialogHelper = dialogs.get();
    addChild(std::move(dialogs), 30, DialogHelper::kTag);
    dialogHelper->enableKeyBack();

    runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.75), CallFunc::create([this] { showFireworks(); }), DelayTime::create(5))));
}

void SelectionScene::buttonClicked(ImageButton* button) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // The press pops the button, and the pop plays on under the fade.
    button->setScale(MultiRes::getMultiResAvg(0.8f));
    button->runAction(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.35, MultiRes::getMultiResAvg(1))));
    const int route = button->getTag();
    if (route == 1) {
        engine::SettingsStore::shared().setBool("Show FinalScene", true);
    }
    engine::Director::get().replaceScene(LoadingScene::scene(route), engine::TransitionKind::Fade, 0.5f);
}

void SelectionScene::showFireworks() {
    Fireworks::showBurst(this);
}

VELMORA_REGISTER_SCENE(SelectionScene)
