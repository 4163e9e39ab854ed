/*
 * Assembles the bride from stored choices and a FigureStyle, then runs and pauses her blink.
 * build() hangs the body in the scene, the face on the body and the other face pictures on the
 * face, with the style's own layers slotted in at three points. The closed-eyes sprite doubles as
 * the record of whether the eyes are shut: shutEyes() shows it, reopenEyes() and eyesShut() read
 * it. Both eye operations need a figure that build() returned, since they use its sprites.
 */
#include "game/common/BrideFigure.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/ActivityFrame.h"
#include "game/common/BrideChoices.h"
#include "game/common/MultiRes.h"
#include "game/common/SettingsKeys.h"

#include <algorithm>

namespace {

constexpr engine::Vec2 kFaceOnBody{256, 546};
constexpr engine::Vec2 kEyes{154.5f, 201};
constexpr engine::Size kEyeFrame{299, 92};
// Picture 3 is the shut eye, the same one build() uses for closedEyes. It comes twice in a row, so
// the lids stay down for two steps before they open again.
constexpr int kBlinkFrames[] = {1, 2, 3, 3, 2, 1};

std::string eyesPicture(int figure, int frame) {
    return engine::format("MakeupScene/Girls/Eyes/%i/eyes%i.png", figure, frame);
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    return parent->add(std::move(sprite), z);
}

std::vector<engine::Sprite*> addLayers(engine::Node* face, const std::vector<FaceLayer>& layers) {
    std::vector<engine::Sprite*> added;
    for (const FaceLayer& layer : layers) {
        engine::Sprite* sprite = addPicture(face, layer.picture, layer.at, layer.z);
        sprite->setOpacity(layer.opacity);
        sprite->setVisible(layer.visible);
        added.push_back(sprite);
    }
    return added;
}

std::shared_ptr<engine::Action> makeBlinkCycle(int figure) {
    std::vector<std::string> pictures;
    for (int frame : kBlinkFrames) {
        pictures.push_back(eyesPicture(figure, frame));
    }
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(BrideFigure::kBlinkDelay),
                                 ActivityFrame::frames(pictures, kEyeFrame, BrideFigure::kBlinkFrameTime)));
}

const FaceLayer kSkinIssues[] = {
    {"MassageScene/SkinIssues/dullness.png", {158, 190.5f}, 0},
    {"MassageScene/SkinIssues/eyebags.png", {158, 190.5f}, 0},
    {"MassageScene/SkinIssues/freckles.png", {158, 190.5f}, 0},
};

} // namespace

FigureStyle FigureStyle::spa() {
    FigureStyle style;
    // The fruit picture below sits at z 11 on the same point as the closed eyes at z 6, so it
    // covers them.
    style.closedEyes = true;
    style.afterBlink = {{"SpaScene/Fruits/Images/1.png", kEyes, 11}};
    return style;
}

FigureStyle FigureStyle::plucking() {
    FigureStyle style;
    style.faceZ = 0;
    style.afterBlink.assign(std::begin(kSkinIssues), std::end(kSkinIssues));
    return style;
}

// Shares plucking()'s style, so a change there changes the massage figure too.
FigureStyle FigureStyle::massage() {
    return plucking();
}

FigureStyle FigureStyle::shower(int hairColor) {
    FigureStyle style;
    style.hair = false;
    style.dress = false;
    style.closedEyes = true;
    // The last number, where given, is the opacity: layers with 0 start unseen, the others at 255.
    // Built layers keep this order in afterBrows (0 is start.png, 4 the dye paste, 6 the
    // conditioner), so inserting one shifts the indexes after it. At z 7 and 8 they also lie over
    // the closed eyes at z 6.
    style.afterBrows = {
        {engine::format("ShowerScene/Hair/%i/start.png", hairColor), {150, 84}, 7},
        {"ShowerScene/wet hair.png", {154.5f, 42}, 7, 0},
        {engine::format("ShowerScene/Hair/%i/dry.png", hairColor), {150, 84}, 7, 0},
        {engine::format("ShowerScene/Hair/%i/final.png", hairColor), {150, 84}, 7, 0},
        {BrideFigure::dyePaste(hairColor), {167.5f, 40}, 7},
        {"ShowerScene/hair shampoo.png", {154.5f, 42}, 8, 0},
        {"ShowerScene/hair cond.png", {154.5f, 42}, 8, 0},
    };
    return style;
}

int BrideFigure::storedFigure() {
    return BrideChoices::figure();
}

int BrideFigure::storedHairColor() {
    return BrideChoices::checked(Keys::SelectedColor, kHairColorCount, "hair colours");
}

std::string BrideFigure::dyePaste(int hairColor) {
    return engine::format("ShowerScene/Hair/%i/color.png", hairColor);
}

BrideFigure BrideFigure::build(engine::Node* scene, const FigureStyle& style) {
    BrideFigure figure;
    figure.characterIndex = storedFigure();
    const int n = figure.characterIndex;

    auto body = engine::Sprite::create(engine::format("MakeupScene/Girls/Body/half body%i.png", n));
    // Only the body goes through MultiRes. Everything beneath it is placed in its parent's own
    // pixels, so a new face layer needs no conversion.
    MultiRes::doMultiResAverage(body.get());
    body->setAnchorPoint({0, 0});
    body->setPosition(MultiRes::getMultiResX(0), MultiRes::getMultiResY(0));
    figure.body = scene->add(std::move(body), 1);

    figure.face = addPicture(figure.body, engine::format("MakeupScene/Girls/Body/face%i.png", n), kFaceOnBody,
                             style.faceZ);
    addPicture(figure.face, "MakeupScene/sclera.png", {154, 210}, 2);
    addPicture(figure.face, eyesPicture(n, 1), kEyes, 3); // the still eyes
    // Same place and z as the still eyes, so being added after them is what draws the blink on
    // top.
    figure.blinkingEyes = addPicture(figure.face, eyesPicture(n, 1), kEyes, 3);
    figure.eyebrows =
        addPicture(figure.face, engine::format("MakeupScene/Girls/Eyebrows/%i.png", n), {156, 232}, 3);
    // The three insertion points matter at equal z: the hair has z 4, so a z 4 layer in afterBrows
    // is drawn under it and one in afterHair over it.
    figure.afterBrows = addLayers(figure.face, style.afterBrows);
    if (style.hair) {
        figure.hair = addPicture(figure.face, "MakeupScene/Hair/Images/1.png", {180, 92}, 4);
    }
    figure.afterHair = addLayers(figure.face, style.afterHair);
    if (style.dress) {
        // Has to be added after the face. With faceZ 1 the face is drawn over the dress; with
        // faceZ 0 both share z 0 and the later one wins.
        figure.dress = addPicture(figure.body, "MakeupScene/Girls/makeupdress.png", {314, 166}, 0);
    }
    figure.blinkCycle = makeBlinkCycle(n);
    figure.blinkingEyes->runAction(figure.blinkCycle);
    if (style.closedEyes) {
        figure.closedEyes = addPicture(figure.face, eyesPicture(n, 3), kEyes, 6);
        figure.closedEyes->setVisible(false);
    }
    figure.afterBlink = addLayers(figure.face, style.afterBlink);
    return figure;
}

void BrideFigure::shutEyes() {
    blinkingEyes->stopAllActions();
    // The blink can be stopped on any of its frames, so the open picture is put back; otherwise a
    // half-shut eye could remain.
    blinkingEyes->setPicture(eyesPicture(characterIndex, 1));
    if (closedEyes) {
        closedEyes->setVisible(true);
    }
}

void BrideFigure::reopenEyes() {
    if (closedEyes == nullptr) {
        return;
    }
    // Tested before the sprite is hidden below, because its visibility is the only sign that the
    // blink was stopped. Without the test, reopening open eyes would run the cycle a second time.
    if (closedEyes->isVisible()) {
        blinkingEyes->runAction(blinkCycle);
    }
    closedEyes->setVisible(false);
}

bool BrideFigure::eyesShut() const {
    return closedEyes != nullptr && closedEyes->isVisible();
}
