// Washing off the mehndi: the bride's hands carry the design chosen before it, still wet; every
// step of the shower head dragged over the screen fades the wet paste until only the dried stain
// is left. Then the shower leaves and a next button goes on to plucking through the loading scene.
#pragma once

#include "game/common/ActivityScene.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class ImageButton;
class ParticleSystem;
class ProgressBar;
class Scene;
class Sprite;
struct Touch;
} // namespace engine

class MehndiWashScene : public ActivityScene {
public:
    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::MehndiWash); }

    void initScreen();
    void addHands();
    // The chosen design and the wash's progress on the bar under the hands.
    void addWashMeter();
    // How much of the paste is washed off, 0 to 1 (1 once washing is done).
    float washed() const;
    void doneWashing();
    void dropShower();
    void nextButtonClicked();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // Left hand first. The scene holds them; the rest is borrowed from the scene graph.
    std::array<std::shared_ptr<engine::Sprite>, 2> wetLayers;
    engine::Sprite* showerHead = nullptr;
    engine::Sprite* washText = nullptr;
    engine::ParticleSystem* showerSpray = nullptr;
    engine::ImageButton* nextButton = nullptr;
    engine::ProgressBar* washMeter = nullptr;
    bool showering = false;
    bool washDone = false;
    unsigned showerSoundId = 0;
};
