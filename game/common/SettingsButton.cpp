/*
 * Runs a fold-out options menu made of two menus at the same spot: one holds the settings toggle,
 * the other the option buttons, stacked beneath it while folded. addTo() attaches the layer to its
 * parent and then builds both menus. A press flips the toggle first and then calls
 * settingsButtonClicked(), which reads the new state, moves the options out or back, and locks
 * both menus for a moment. Tagged actions let a new switch cancel what the last one left running.
 */
#include "game/common/SettingsButton.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ToggleButton.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"

#include <string>

using engine::ImageButton;

namespace {

// Tags of the timed actions a new switch must be able to cut short.
constexpr int kMoveTag = 41;
constexpr int kHideTag = 42;
// Shorter than both the 0.3 s opening move and the 0.3 s wait before hiding, so a press can arrive
// while either is still pending.
constexpr double kLockTime = 0.2;

// The toggle's states: 0 closed, 1 open.
constexpr size_t kOpenState = 1;

std::shared_ptr<ImageButton> averagedButton(const std::string& normal, const std::string& pressed,
                                            ImageButton::Callback callback = {}) {
    auto button = ImageButton::create(normal, pressed, std::move(callback));
    MultiRes::doMultiResAverage(button.get());
    return button;
}

// Sets both pictures alike, so holding the button down does not flash the opposite state.
void showPicture(ImageButton* button, const char* picture) {
    button->setNormalImage(picture);
    button->setSelectedImage(picture);
}

} // namespace

std::shared_ptr<SettingsButton> SettingsButton::create() {
    auto layer = std::make_shared<SettingsButton>();
    layer->init();
    return layer;
}

SettingsButton* SettingsButton::addTo(engine::Node* parent, int z, CameraAction camera) {
    auto layer = create();
    layer->cameraAction = std::move(camera);
    SettingsButton* menu = layer.get();
    // Has to come before addSettingsButton(), which searches the parent's children for the dialog
    // helper.
    parent->addChild(std::move(layer), z);
    menu->addSettingsButton();
    return menu;
}

bool SettingsButton::init() {
    winSize_ = engine::Director::get().getWinSize();
    return true;
}

void SettingsButton::addSettingsButton() {
    auto closed = averagedButton("btns/settings.png", "btns/settingss.png");
    // The two faces swap the same pair of pictures, and neither has a callback, since the toggle
    // that holds them reports the press.
    auto open = averagedButton("btns/settingss.png", "btns/settings.png");
    auto toggle = engine::ToggleButton::create({closed, open},
                                               [this](engine::ToggleButton*) { settingsButtonClicked(); });
    settingsToggle = toggle.get();
    auto toggles = engine::Menu::create({toggle});
    toggles->setPosition(MultiRes::getMultiResX(40), MultiRes::getMultiResY(793));
    // One z above the options, so the folded buttons lie under the settings button.
    toggleMenu = add(toggles, 1);

    const char* music = Sfx::isMusicOff() ? "btns/mfx-off.png" : "btns/mfx.png";
    const char* sound = Sfx::isSoundOff() ? "btns/sfx-off.png" : "btns/sfx.png";
    std::vector<std::shared_ptr<engine::MenuItem>> items;
    items.push_back(averagedButton(music, music, [this](ImageButton* b) { musicButtonClicked(b); }));
    items.push_back(averagedButton(sound, sound, [this](ImageButton* b) { soundButtonClicked(b); }));
    items.push_back(
        averagedButton("btns/home.png", "btns/homes.png", [this](ImageButton*) { homeButtonClicked(); }));
    items.push_back(
        averagedButton("btns/rate.png", "btns/rates.png", [this](ImageButton*) { rateUsButtonClicked(); }));
    // Camera goes in before like, so like is option 5 in the studio and option 4 elsewhere, and
    // its place when open shifts with it.
    if (Flow::sceneIsStudio()) {
        auto camera = averagedButton("btns/camera.png", "btns/cameras.png",
                                     [this](ImageButton*) { cameraButtonClicked(); });
        cameraButton = camera.get();
        items.push_back(std::move(camera));
    }
    items.push_back(averagedButton("btns/fblike.png", "btns/fblikes.png",
                                   [this](ImageButton*) { fbLikeButtonClicked(); }));
    options_.clear();
    for (const auto& item : items) {
        // The cast holds because each item above was made by averagedButton(). The pointers are
        // taken before the items are moved into the menu, and their order here is the index
        // openOffset() expects.
        options_.push_back(static_cast<ImageButton*>(item.get()));
    }

    auto options = engine::Menu::create(std::move(items));
    options->setPosition(MultiRes::getMultiResX(40), MultiRes::getMultiResY(793));
    options->setVisible(false);
    optionsMenu = add(options, 0);

    // Looked up once: a helper added to the parent later is not found, and a child with that tag
    // but of another type gives null as well.
    dialogHelper =
        getParent() ? dynamic_cast<DialogHelper*>(getParent()->getChildByTag(DialogHelper::kTag)) : nullptr;
}

bool SettingsButton::isOpen() const {
    // Also false before addSettingsButton() has built the toggle.
    return settingsToggle && settingsToggle->getSelectedIndex() == kOpenState;
}

engine::Vec2 SettingsButton::openOffset(size_t index) const {
    if (index == 0) {
        return {85, 0};
    }
    if (index == 1) {
        return {170, 0};
    }
    // Music and sound go to the right, the rest downwards in steps of 65: option 2 to -65, option
    // 3 to -130, option 5 to -260. Index 0 has already returned, so the unsigned subtraction
    // cannot wrap.
    return {0, -65.0f * static_cast<float>(index - 1)};
}

void SettingsButton::settingsButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    toggleMenu->setEnabled(false);
    optionsMenu->setEnabled(false);

    // The toggle has already moved to its new state, so it says which way to go. The menu's
    // visibility would not: it stays visible until 0.3 s after a fold, longer than the lock.
    // Moving to fixed places, not by offsets, keeps a switch that cuts another short exact.
    if (isOpen()) {
        // A fold leaves a hide waiting for 0.3 s, but presses work again after 0.2 s. Reopened at
        // 0.25 s, the menu would vanish 0.05 s later if that hide were not stopped.
        optionsMenu->stopActionByTag(kHideTag);
        optionsMenu->setVisible(true);
        for (size_t i = 0; i < options_.size(); ++i) {
            const engine::Vec2 offset = openOffset(i);
            // Two moves running on one button would both write its position, so the earlier one is
            // stopped first.
            options_[i]->stopActionByTag(kMoveTag);
            auto move = engine::EaseElasticOut::create(
                engine::MoveTo::create(0.3,
                                       {MultiRes::getMultiResX(offset.x), MultiRes::getMultiResY(offset.y)}),
                1.0f);
            move->setTag(kMoveTag);
            options_[i]->runAction(move);
        }
    } else {
        for (ImageButton* option : options_) {
            option->stopActionByTag(kMoveTag);
            // (0, 0) is the options menu's own origin, which lies exactly under the settings
            // button.
            auto move = engine::EaseBackIn::create(engine::MoveTo::create(0.12, {0, 0}));
            move->setTag(kMoveTag);
            option->runAction(move);
        }
        // Waits well past the 0.12 s move, so the options are seen sliding home before they
        // disappear.
        auto hide = engine::Sequence::create(engine::DelayTime::create(0.3), engine::Hide::create());
        hide->setTag(kHideTag);
        optionsMenu->runAction(hide);
    }

    // Gives back the presses taken away at the top; without it both menus would stay dead after
    // the first switch.
    settingsToggle->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLockTime), engine::CallFunc::create([this] {
                                     toggleMenu->setEnabled(true);
                                     optionsMenu->setEnabled(true);
                                 })));
}

void SettingsButton::closeMenu() {
    if (isOpen()) {
        // Goes through the toggle so that its state flips too. Calling settingsButtonClicked()
        // directly would find it still open and fan the options out again.
        settingsToggle->activate();
    }
}

void SettingsButton::musicButtonClicked(ImageButton* button) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    if (Sfx::isMusicOff()) {
        showPicture(button, "btns/mfx.png");
        Sfx::resumeBgSound(); // the paused gameplay track goes on where it stopped
    } else {
        showPicture(button, "btns/mfx-off.png");
        Sfx::pauseBgSound();
    }
    engine::SettingsStore::shared().flush();
}

void SettingsButton::soundButtonClicked(ImageButton* button) {
    // Only the switch changes: effects already playing or paused are left as they are.
    if (Sfx::isSoundOff()) {
        showPicture(button, "btns/sfx.png");
        // Switched on before the click is played, so the click is the first sound under the new
        // setting; switching off plays none.
        Sfx::setSoundOff(false);
        Sfx::playsoundeffect("mfx/btn.mp3", false);
    } else {
        showPicture(button, "btns/sfx-off.png");
        Sfx::setSoundOff(true);
    }
    engine::SettingsStore::shared().flush();
}

void SettingsButton::homeButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("HomeDialog Button Clicked");
    // Without a helper the press still clicks and is logged, but no dialog opens.
    if (dialogHelper) {
        dialogHelper->showMainMenuDialog();
    }
}

void SettingsButton::rateUsButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // Recorded on the press itself, before rateApp() and whatever the player then does.
    engine::SettingsStore::shared().setBool(Keys::RateUs, true);
    CommunicationHelper::rateApp();
    CommunicationHelper::logEvent("Rate Button Clicked");
}

void SettingsButton::cameraButtonClicked() {
    // Plays no click of its own, unlike the other options; any feedback is up to the action.
    if (cameraAction) {
        cameraAction();
    }
}

void SettingsButton::fbLikeButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("FBLike Button Clicked");
    CommunicationHelper::fbLike();
}
