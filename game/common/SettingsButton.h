// The small expanding menu in the top-left corner of the activity scenes and the makeup studio:
// a settings button that fans out music, sound, home, rate, (in the studio) camera and like, and
// folds them back when pressed again. Both menus ignore presses for 0.2 s after each switch.
//
// Added with addTo, after the screen's DialogHelper (tag 777): the home option opens that helper's
// main-menu dialog. The camera option shows where the last activity set up was the studio or its
// finale; what it does is the studio's, handed in as a function.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class ImageButton;
class Menu;
class ToggleButton;
} // namespace engine

class DialogHelper;

class SettingsButton : public engine::Layer {
public:
    using CameraAction = std::function<void()>;

    static std::shared_ptr<SettingsButton> create();
    // Creates the menu, adds it to `parent` at `z` and fans out its options (addSettingsButton).
    static SettingsButton* addTo(engine::Node* parent, int z, CameraAction camera = {});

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
    // What the camera option does; set by the makeup studio, empty everywhere else, and the option
    // does nothing while it is.
    CameraAction cameraAction;

private:
    engine::Size winSize_;
    std::vector<engine::ImageButton*> options_;
};
