/*
 * Lets the player try henna designs on the hands and holds back the way on until the paint has
 * dried. A touched table cell reaches applyMehndi, which stores the design's number, repaints both
 * hands and starts the timer; the timer's last action calls doneDrying, which brings up the next
 * button. The hands, the timer pictures and the button are all made in initScreen, before the
 * table whose touches use them. The stored number is what the wash scene reads back to paint the
 * same design.
 */
#include "game/ceremony/MehndiScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ceremony/MehndiHands.h"
#include "game/ceremony/MehndiWashScene.h"
#include "game/common/BrideChoices.h"
#include "game/common/DialogHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"

#include <algorithm>

namespace {
// Played at one second a picture in addDryingText, these make the four seconds of drying.
constexpr int kTimerFrames = 4;
constexpr float kTimerFrameSide = 125;
// Design points the cone keeps from the right edge.
constexpr float kTrayMargin = 12;
} // namespace

std::shared_ptr<engine::Scene> MehndiScene::scene() {
    return engine::Scene::withLayer<MehndiScene>();
}

bool MehndiScene::init() {
    if (!Layer::init()) {
        return false;
    }
    Screen::banner(this);
    Flow::setShowDressup(false);
    initScreen();
    return true;
}

void MehndiScene::initScreen() {
    Screen::background(this, "MehndiScene/bg.png", ScaleRule::Stretch540);
    addHands();
    bar = Screen::sprite(
        this, "MehndiScene/bar.png",
        {.scale = ScaleRule::Stretch540, .at = design(320, 0), .anchor = engine::Vec2{0.5f, 0}});
    // The cone rests at the tray's right end; the cards, above the tray's bottom strip, take the
    // room left of it (on tall windows the average rule would run them under it).
    engine::Sprite* cone =
        Screen::sprite(this, "MehndiScene/cone.png", {.scale = ScaleRule::Average, .at = design(0, 100)});
    // The cone's place depends on its width after scaling, so it is created at x 0 first, then
    // moved until its right edge stands at design x 628.
    const float coneWidth = cone->getBoundingBox().size.width;
    cone->setPositionX(MultiRes::getMultiResX(640 - kTrayMargin) - coneWidth / 2);
    const engine::Vec2 tableAt = bar->convertToWorldSpace({70, 34});
    // The room ends one more margin short of the cone's left edge: X(616) less the cone's width,
    // counted from the table's left edge. The table below takes the smaller of this and its usual
    // width.
    const float room = MultiRes::getMultiResX(640 - 2 * kTrayMargin) - coneWidth - tableAt.x;
    nextButton = Screen::nextButton(this, [this] { nextButtonClicked(); });
    DialogHelper::addTo(this, 10, DialogHelper::BackKey::MainMenuDialog);
    addDryingText();
    designTable = ThumbnailCells::addTable(
        this, this, this, {std::min(MultiRes::getMultiResAvg(410), room), MultiRes::getMultiResAvg(200)},
        tableAt);
}

void MehndiScene::addHands() {
    // Both layers start with picture 0, which the table never offers, since its designs count from
    // 1.
    const auto made =
        addMehndiHands(this, 200, "MehndiScene/Mehndi/Images/0.png", "MehndiScene/Mehndi/Images/0.png");
    for (size_t i = 0; i < hands.size(); ++i) {
        // The layer pointers are not kept; applyMehndi finds the layers again by their tags, so
        // the tags must stay on them.
        hands[i] = made[i].hand;
    }
}

void MehndiScene::addDryingText() {
    dryingText = Screen::sprite(this, "MehndiScene/drying.png",
                                {.scale = ScaleRule::Min, .at = design(320, 270), .visible = false});
    auto* air = Screen::sprite(dryingText, "MehndiScene/air.png", {.anchor = engine::Vec2{0.5f, 1}});
    // The air picture is a child of the drying text, so the window point is converted into the
    // text's own space. The text has to be placed and scaled before this.
    air->setPosition(dryingText->convertToNodeSpace(Screen::point(design(320, 960))));
    air->setOpacity(0);
    air->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(1), engine::DelayTime::create(0.1), engine::FadeOut::create(1))));
    dryingTimer = Screen::sprite(this, "MehndiScene/1.png", {.scale = ScaleRule::Min, .visible = false});
    // The timer is the scene's child and not the text's, which is why it is placed from a world
    // point and why it has to be shown and hidden separately.
    dryingTimer->setPosition(dryingText->convertToWorldSpace({530, 0}));
    timerAnimation.delayPerFrame = 1;
    for (int frame = 1; frame <= kTimerFrames; ++frame) {
        auto texture = engine::TextureCache::shared().get(engine::format("MehndiScene/%i.png", frame));
        timerAnimation.frames.push_back({texture, {0, 0, kTimerFrameSide, kTimerFrameSide}});
    }
}

// Can be called again while an earlier choice is still drying; the new choice then replaces the
// old one and the wait starts over.
void MehndiScene::applyMehndi(int chosen) {
    Sfx::playsoundeffect("mfx/shimmer.mp3", false);
    BrideChoices::setMehndiDesign(chosen);
    nextButton->setVisible(false);
    dryingText->setVisible(true);
    dryingTimer->setVisible(true);
    // Stopping the old sequence also drops its doneDrying call. With choices at 0 and 3 seconds,
    // the button comes at 7 seconds; without this line the first sequence would show it at 4.
    dryingTimer->stopAllActions();
    dryingTimer->runAction(engine::Sequence::create(engine::Animate::create(timerAnimation),
                                                    engine::CallFunc::create([this] { doneDrying(); })));
    for (const auto& hand : hands) {
        auto* wet = static_cast<engine::Sprite*>(hand->getChildByTag(MehndiHand::kWetTag));
        wet->setPicture(engine::format("MehndiScene/Mehndi/Images/%i.png", chosen));
        wet->stopAllActions();
        // The dry picture is changed together with the wet one above it, so the two layers show
        // the same design.
        static_cast<engine::Sprite*>(hand->getChildByTag(MehndiHand::kDryTag))
            ->setPicture(engine::format("MehndiScene/Mehndi/Images/%i dry.png", chosen));
    }
}

void MehndiScene::doneDrying() {
    nextButton->setVisible(true);
    dryingText->setVisible(false);
    dryingTimer->setVisible(false);
}

void MehndiScene::nextButtonClicked() {
    Navigator::goTo(SceneId::MehndiWash, Transition::fade(0.5f));
}

size_t MehndiScene::numberOfCellsInTableView(engine::TableView&) {
    return BrideChoices::kMehndiDesigns;
}

engine::Size MehndiScene::cellSizeForTable(engine::TableView&) {
    return {ThumbnailCells::cellWidth(210), MultiRes::getMultiResY(120)};
}

std::shared_ptr<engine::TableViewCell> MehndiScene::tableCellAtIndex(engine::TableView& table, size_t idx) {
    return ThumbnailCells::cell(table, engine::format("MehndiScene/Mehndi/Thumbnails/%zu.png", idx + 1),
                                MultiRes::getMultiResX(4));
}

// Cells count from 0 and designs from 1: the first cell gives design 1, the same shift as in the
// thumbnail's file name.
void MehndiScene::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    ThumbnailCells::pop(cell);
    applyMehndi(static_cast<int>(cell.getIdx()) + 1);
}
