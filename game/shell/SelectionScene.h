// The selection hub entered from the main menu's play button: seven picture buttons, one per way
// into the game, that fly in from alternating sides and each lead through the loading scene with
// their route id, over recurring fireworks. Its back key offers the main-menu dialog.
#pragma once

#include "engine/core/Layer.h"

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
    std::string className() const override { return "SelectionScene"; }

    void initScreen();
    // The pressed button's tag is the route id the loading scene performs.
    void buttonClicked(engine::ImageButton* button);
    void showFireworks();
};
