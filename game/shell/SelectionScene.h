// The selection hub entered from the main menu's play button: seven picture buttons, one per way
// into the game, that fly in from alternating sides and each lead through the loading scene with
// their route id, over recurring fireworks. Its back key offers the main-menu dialog.
#pragma once

#include "engine/core/Layer.h"
#include "game/common/Route.h"
#include "game/common/SceneId.h"

#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Scene;
} // namespace engine

class SelectionScene : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::Selection); }

    void initScreen();
    // Pops the pressed button and leads through the loading scene to its route.
    void buttonClicked(engine::ImageButton* button, Route route);
    void showFireworks();

    // The scale of the spa and hair colour buttons (`pictureWidth` pixels wide): the average
    // rule's, but never so wide that the pair reaches the garlands at the sides, as it would on
    // tall windows.
    static float pairScale(float pictureWidth);
};
