// The hair wash, eight steps in a fixed order: wet the hair with the shower head (the dye paste
// washes out), pour shampoo, lather it with the hand, rinse the lather away, pour conditioner,
// lather, rinse, and blow-dry. Each tool slides in for its step and out after it; a bar shows the
// step's progress. The hair pictures are those of the stored hair colour; at the end the hair
// takes its final picture and the next button leads to the makeup studio.
#pragma once

#include "game/common/ActivityScene.h"
#include "game/common/BrideFigure.h"

#include <memory>
#include <string>

namespace engine {
class AlphaMask;
class ImageButton;
class Node;
class ParticleSystem;
class ProgressBar;
class Scene;
class Sprite;
struct Touch;
} // namespace engine

class ShowerScene : public ActivityScene {
public:
    static constexpr int kBubblesToLather = 111;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::Shower); }

    void initCharacter();
    void initScreen();
    void loadAllSounds();

    void doneWashing();
    void showShampoo();
    void pourShampoo();
    void doneApplyingShampoo();
    void doneWashingShampoo();
    void pourConditioner();
    void doneApplyingConditioner();
    void doneWashingConditioner();
    void doneDrying();
    void showFinalHair();
    void showNextButton();
    void nextButtonClicked();
    void dropShower();
    // The words of the step at hand on the bottom bar ("Wet the hair", …), read off the tools.
    void addStepHint();
    // The picture of the step's words, empty between steps.
    std::string stepHintPicture() const;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    BrideFigure figure;
    engine::Sprite* startHair = nullptr;
    engine::Sprite* wetHair = nullptr;
    engine::Sprite* dryHair = nullptr;
    engine::Sprite* finalHair = nullptr;
    engine::Sprite* colorLayer = nullptr;
    engine::Sprite* shampooFoam = nullptr;
    engine::Sprite* conditionerFoam = nullptr;
    // Where the hair is: the colour layer's picture, whose box also holds the face.
    std::shared_ptr<const engine::AlphaMask> hairArea;

    engine::Sprite* showerHead = nullptr;
    engine::ParticleSystem* showerParticles = nullptr;
    engine::Sprite* shampooBottle = nullptr;
    engine::Sprite* conditionerBottle = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Node* bubbleHolder = nullptr;
    engine::Sprite* dryer = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Sprite* stepHint = nullptr;
    engine::ImageButton* nextButton = nullptr;

    bool toolHeld = false;
    bool showerHeld = false, shampooHeld = false, conditionerHeld = false, dryerHeld = false;
    bool latheringShampoo = false, latheringConditioner = false;
    bool hairWet = false;
    bool conditionerPhase = false;
    bool halfDry = false;
    // The shower head has a step of its own to do: wetting, or rinsing a lather just made. While it
    // rides away after a step it cannot be taken, so no step is done twice or skipped.
    bool showerStepOpen = true;
    int moveCount = 0;
    float strokeStep = 0.01f;
    unsigned showerSoundId = 0;
    unsigned toolSoundId = 0;

private:
    engine::Vec2 faceToScene(engine::Vec2 facePoint) const;
    engine::Vec2 pictureToScene(const engine::Node* picture, engine::Vec2 point) const;
    void placeWater();
    void wetOrRinse();
    void lather(engine::Vec2 p);
    void dry();
    void showHand();
    void pour(engine::Sprite* bottle, engine::Vec2 facePoint, float tilt, engine::Sprite* foam);
    void rinsed(engine::Sprite* foam);
    void putBottleBack(engine::Sprite* bottle);
    void stopToolSound();
};
