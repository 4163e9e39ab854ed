/*
 * Clears the flags of the previous run, shows the backdrop and logo, and hands over to the main
 * menu by a timer.
 */
#include "game/shell/SplashScene.h"

#include "engine/core/Scene.h"
#include "game/common/Navigator.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/TimedSteps.h"

std::shared_ptr<engine::Scene> SplashScene::scene() {
    return engine::Scene::withLayer<SplashScene>();
}

bool SplashScene::init() {
    // With this flag cleared, the menu that follows neither asks for an interstitial nor offers
    // the rate dialog.
    Flow::setWasInGamePlay(false);
    Flow::setInAppReview(false);
    Flow::setHairColorChosen(false);

    Screen::background(this, "Splash/bg.png");
    Screen::sprite(this, "Splash/logo.png", {.scale = ScaleRule::Average, .at = design(307, 500)});

    TimedSteps::after(this, 3, [this] { replaceScene(); });
    return true;
}

void SplashScene::replaceScene() {
    Navigator::goTo(SceneId::MainMenu, Transition::fade(0.5f));
}
