// The title screen: the bride with her blink, the logo, the pulsing play button, the music, sound,
// rate and privacy-policy buttons, falling petals and recurring fireworks. Coming back to it from
// gameplay asks the host for an interstitial and offers the rate dialog; its back key offers the
// exit dialog.
#pragma once

#include "engine/core/Layer.h"
#include "game/common/SceneId.h"

#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Scene;
class Sprite;
} // namespace engine

class DialogHelper;

class MainMenuScene : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    // The return-from-gameplay check runs here, once the entry transition has finished.
    void onEnterTransitionDidFinish() override;
    // The menu's children go with it, forever animations and all.
    void onExit() override;
    std::string className() const override { return sceneName(SceneId::MainMenu); }

    void initScreen();

    void playButtonClicked(engine::ImageButton* button);
    void musicButtonClicked(engine::ImageButton* button);
    void soundButtonClicked(engine::ImageButton* button);
    void rateUsButtonClicked(engine::ImageButton* button);
    void privacyPolicyClicked(engine::ImageButton* button);

    void showRateUsDialog();
    void showPetals();
    void showFireworks();

    // Borrowed from the scene graph; valid while the menu is on the stage (cleared when it leaves).
    engine::Sprite* bride = nullptr;
    DialogHelper* dialogHelper = nullptr;
};
