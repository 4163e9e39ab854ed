// The small expanding menu in the top-left corner of the activity scenes and the makeup studio:
// a settings button that fans out music, sound, home, rate, (in the studio) camera and like, and
// folds them back when pressed again. Both menus ignore presses for 0.2 s after each switch.
//
// Add it to the activity layer after that layer's DialogHelper (tag 777), then call
// addSettingsButton(); the home option opens that helper's main-menu dialog.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

#include <memory>
#include <vector>

namespace engine {
class ImageButton;
class Menu;
class ToggleButton;
} // namespace engine

class DialogHelper;
class MakeupScene;

class SettingsButton : public engine::Layer {
public:
    static std::shared_ptr<SettingsButton> create();

    bool init() override;
    void addSettingsButton();
    void settingsButtonClicked();
    // Folds the options if they are open, exactly as a press on the settings button would.
    void closeMenu();

    void musicButtonClicked(engine::ImageButton* button);
    void soundButtonClicked(engine::ImageButton* button);
    void homeButtonClicked();
    void rateUsButtonClicked();
    void cameraButtonClicked();
    void fbLikeButtonClicked();

    // The options are fanned out (or on their way out).
    bool isOpen() const;
    // Where option `index` (menu order, from 0) goes when the menu opens, in design points relative
    // to the settings button.
    engine::Vec2 openOffset(size_t index) const;

    std::string className() const override { return "SettingsButton"; }

    // Borrowed nodes of this layer's own tree, valid while the layer lives.
    engine::Menu* toggleMenu = nullptr;
    engine::ToggleButton* settingsToggle = nullptr;
    engine::Menu* optionsMenu = nullptr;
    // Null outside the makeup studio.
    engine::ImageButton* cameraButton = nullptr;
    DialogHelper* dialogHelper = nullptr;
    // Set by the makeup studio when it adds the menu; null everywhere else, and the camera option
    // does nothing while it is.
    MakeupScene* studio = nullptr;

private:
    engine::Size winSize_;
    std::vector<engine::ImageButton*> options_;
};
