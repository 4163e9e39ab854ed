#include "game/shell/SelectionScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Scene.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/DialogHelper.h"
#include "game/common/Fireworks.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"

#include <algorithm>
#include <vector>

using engine::ImageButton;
using engine::Vec2;

namespace {

struct HubButton {
    Route route; // its number is the button's tag
    const char* picture;
    float enterX;
    float rowY;
    Vec2 anchor;
};

// Even entries come in from the left, odd ones from the right, one row every 115 points, except
// that spa and hair colour share a row: their anchors put each 5% of its own width off the centre
// line, so the pair sits side by side around x 320 (and pairScale keeps it clear of the edges).
// Design points the pair keeps clear at either side: the garlands hang there.
constexpr float kPairEdgeMargin = 45;

const HubButton kButtons[] = {
    {Route::StudioFinale, "SelectionScene/wedding.png", -380, 100, {0.5f, 0.5f}},
    {Route::Car, "SelectionScene/car decoration.png", 1340, 215, {0.5f, 0.5f}},
    {Route::StudioDressup, "SelectionScene/dressup.png", -380, 330, {0.5f, 0.5f}},
    {Route::StudioMakeup, "SelectionScene/makeup.png", 1340, 445, {0.5f, 0.5f}},
    {Route::Plucking, "SelectionScene/spa.png", -380, 560, {1.05f, 0.5f}},
    {Route::HairColor, "SelectionScene/hair color.png", 1340, 560, {-0.05f, 0.5f}},
    {Route::Thaal, "SelectionScene/mehndi.png", -380, 675, {0.5f, 0.5f}},
};

} // namespace

std::shared_ptr<engine::Scene> SelectionScene::scene() {
    return engine::Scene::withLayer<SelectionScene>();
}

bool SelectionScene::init() {
    if (!Layer::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setShowDressup(false);
    Flow::setShowFinalScene(false);
    initScreen();
    return true;
}

void SelectionScene::initScreen() {
    Screen::background(this, "SelectionScene/bg.png", ScaleRule::Stretch540);
    Screen::sprite(this, "SelectionScene/logo.png", {.scale = ScaleRule::Average, .at = design(320, 790)});

    std::vector<std::shared_ptr<engine::MenuItem>> buttons;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const HubButton& entry = kButtons[i];
        const bool pair = entry.anchor.x != 0.5f;
        auto button = Screen::button(
            entry.picture, entry.picture,
            [this, route = entry.route](ImageButton* pressed) { buttonClicked(pressed, route); },
            {.scale = ScaleRule::Average,
             .at = design(entry.enterX, entry.rowY),
             .anchor = entry.anchor,
             .tag = routeNumber(entry.route)});
        if (pair) {
            button->setScale(pairScale(button->getContentSize().width));
        }
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.35 + 0.1 * double(i)),
            engine::EaseOut::create(engine::MoveTo::create(0.4, Screen::point(design(320, entry.rowY))), 1)));
        buttons.push_back(std::move(button));
    }
    Screen::menu(this, std::move(buttons), {.z = 1});

    DialogHelper::addTo(this, 30, DialogHelper::BackKey::MainMenuDialog);

    TimedSteps::repeat(
        this, 0.75, [this] { showFireworks(); }, 5);
}

float SelectionScene::pairScale(float pictureWidth) {
    if (pictureWidth <= 0) {
        return MultiRes::getMultiResAvg(1);
    }
    // Anchored 5% of its width off the centre line, a button's outer edge ends 1.05 widths away.
    return std::min(MultiRes::getMultiResAvg(1),
                    MultiRes::getMultiResX(320 - kPairEdgeMargin) / (1.05f * pictureWidth));
}

void SelectionScene::buttonClicked(ImageButton* button, Route route) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // The press pops the button from its rest size, and the pop plays on under the fade.
    const float rest = button->getScale();
    button->setScale(rest * 0.8f);
    button->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.35, rest)));
    if (route == Route::StudioFinale) {
        Flow::setShowFinalScene(true);
    }
    Navigator::goToLoading(route);
}

void SelectionScene::showFireworks() {
    Fireworks::showBurst(this);
}
