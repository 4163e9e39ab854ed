/*
 * Shows a modal dialog over its screen and lets the back key open or close it. The show methods
 * differ only in tag, pictures and yes handler; createDialogLayer does the building and records
 * the open dialog in dialogOpen and openDialogTag, which onBackKeyPressed and closeDialog then
 * rely on. Opening lowers the music to 0.2, so each way out of a dialog has to set it back to 1.
 * One dialog at a time is assumed, as there is a single tag to remember.
 */
#include "game/common/DialogHelper.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Navigator.h"
#include "game/common/Sfx.h"

#include <string>

using engine::ImageButton;

std::shared_ptr<DialogHelper> DialogHelper::create() {
    auto layer = std::make_shared<DialogHelper>();
    layer->init();
    return layer;
}

// A listener taken off by diableKeyBack was also reset there, so it is not removed a second time
// here.
DialogHelper::~DialogHelper() {
    // The listener calls back into this layer; it must not outlive it.
    if (backKeyEnabled && keyListener) {
        engine::Director::get().dispatcher().removeKeyListener(keyListener.get());
    }
}

DialogHelper* DialogHelper::addTo(engine::Node* parent, int z, BackKey backKey) {
    auto layer = create();
    // Must follow create(): init() sets exitOnBack to false and would wipe a value written
    // earlier.
    layer->exitOnBack = backKey == BackKey::ExitDialog;
    // Taken before the move below, which leaves `layer` empty.
    DialogHelper* dialogs = layer.get();
    parent->addChild(std::move(layer), z, kTag);
    if (backKey != BackKey::Off) {
        dialogs->enableKeyBack();
    }
    return dialogs;
}

bool DialogHelper::init() {
    dialogOpen = false;
    exitOnBack = false;
    backKeyEnabled = false;
    return true;
}

void DialogHelper::enableKeyBack() {
    auto& dispatcher = engine::Director::get().dispatcher();
    // A second call must not leave two listeners: one back press would open and close at once.
    if (keyListener) {
        dispatcher.removeKeyListener(keyListener.get());
    }
    backKeyEnabled = true;
    keyListener = engine::KeyListener::create();
    // The engine reports the back key once, when it is let go; that is the press the game hears.
    // A fixed-priority listener is not tied to the stage, so a layer whose scene has left (but is
    // still held somewhere) must not answer in place of the one on screen.
    keyListener->onKeyReleased = [this](engine::KeyEvent& event) {
        if (isRunning()) {
            onBackKeyPressed(event.key, event);
        }
    };
    dispatcher.addKeyListener(keyListener, kBackKeyPriority);
}

void DialogHelper::diableKeyBack() {
    backKeyEnabled = false;
    if (keyListener) {
        engine::Director::get().dispatcher().removeKeyListener(keyListener.get());
        keyListener.reset();
    }
}

// With no dialog open, a press opens the one exitOnBack selects; with one open, it acts as "no",
// except for the rate dialog.
void DialogHelper::onBackKeyPressed(engine::KeyCode, engine::KeyEvent&) {
    if (!backKeyEnabled) {
        return;
    }
    if (!dialogOpen) {
        if (exitOnBack) {
            showExitDialog();
        } else {
            showMainMenuDialog();
        }
        return;
    }
    if (openDialogTag == kRateDialog) {
        return; // the rate dialog closes only through its own buttons
    }
    closeDialog();
}

void DialogHelper::createDialogLayer(int kind, char const* picturePath, char const* yesButtonPrefix,
                                     YesHandler yesHandler) {
    Sfx::setBgMusicVolume(0.2f);
    Sfx::playsoundeffect("mfx/playclick.mp3", false);
    // Recorded for closeDialog, which finds the container by this tag; it must equal the tag given
    // to addChild below.
    openDialogTag = kind;
    dialogOpen = true;

    auto container = std::make_shared<engine::Layer>();
    engine::Node* dialog = addChild(container, 1, kind);

    // The sheet is a button that does nothing: it swallows every touch meant for the scene below.
    auto sheet = ImageButton::create("Dialogs/sheet.png", "Dialogs/sheet.png",
                                     [this](ImageButton* button) { sheetClicked(button); });
    MultiRes::doMultiResStretch(sheet.get());
    auto sheetMenu = engine::Menu::create({sheet});
    sheetMenu->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    dialog->addChild(sheetMenu);

    auto picture = engine::Sprite::create(picturePath);
    MultiRes::doMultiResAverage(picture.get());
    picture->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(540));
    // Starts at a hundredth of the final size, and the bounce grows it to full size in 0.3
    // seconds.
    picture->setScale(MultiRes::getMultiResAvg(0.01f));
    picture->runAction(
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.3, MultiRes::getMultiResAvg(1))));
    dialog->addChild(picture, 2);

    const std::string prefix = yesButtonPrefix;
    // The prefix gives both pictures: "Dialogs/yes" becomes "Dialogs/yes.png" and
    // "Dialogs/yess.png". A new dialog needs both files.
    auto yes = ImageButton::create(prefix + ".png", prefix + "s.png", std::move(yesHandler));
    MultiRes::doMultiResAverage(yes.get());
    auto no = ImageButton::create("Dialogs/no.png", "Dialogs/nos.png",
                                  [this](ImageButton* button) { noClicked(button); });
    MultiRes::doMultiResAverage(no.get());
    auto buttons = engine::Menu::create({yes, no});
    buttons->alignItemsHorizontallyWithPadding(MultiRes::getMultiResX(100));
    // Only the starting place: the elastic move below carries the buttons from design height 390
    // to 260.
    buttons->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(390));
    buttons->runAction(engine::EaseElasticOut::create(
        engine::MoveTo::create(0.3, {MultiRes::getMultiResX(320), MultiRes::getMultiResY(260)}), 1.0f));
    dialog->addChild(buttons, 2);
}

void DialogHelper::showExitDialog() {
    createDialogLayer(kExitDialog, "Dialogs/exitdialog.png", "Dialogs/yes",
                      [this](ImageButton* button) { exitClicked(button); });
}

void DialogHelper::showMainMenuDialog() {
    createDialogLayer(kMainMenuDialog, "Dialogs/mainmenudialog.png", "Dialogs/yes",
                      [this](ImageButton* button) { mainmenuClicked(button); });
}

void DialogHelper::showRateDialog() {
    createDialogLayer(kRateDialog, "Dialogs/ratedialog.png", "Dialogs/rate",
                      [this](ImageButton* button) { rateUSClicked(button); });
}

// Shared by the "no" button and the back key. Removing the container takes the sheet, picture and
// buttons with it, so touches reach the scene again.
void DialogHelper::closeDialog() {
    dialogOpen = false;
    Sfx::playsoundeffect("mfx/diaclose.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    if (getChildByTag(openDialogTag)) {
        removeChildByTag(openDialogTag);
    }
}

void DialogHelper::noClicked(ImageButton*) {
    closeDialog();
}

void DialogHelper::exitClicked(ImageButton*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    CommunicationHelper::logEvent("Exit Button Clicked");
    engine::Director::get().end();
}

// Restores the volume itself because it does not go through closeDialog. The dialog stays up and
// dialogOpen stays true, as the whole scene is being left.
void DialogHelper::mainmenuClicked(ImageButton*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    CommunicationHelper::logEvent("Back To MainMenu Scene");
    Navigator::goTo(SceneId::MainMenu, Transition::fade(1.0f));
}

// Here the player stays on the screen, so the open state is cleared and the container removed by
// hand. closeDialog is not used, since it would add the closing sound to the button's own.
void DialogHelper::rateUSClicked(ImageButton*) {
    dialogOpen = false;
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    removeChildByTag(kRateDialog);
    CommunicationHelper::logEvent("Rate Button Clicked");
    CommunicationHelper::rateApp();
}

void DialogHelper::sheetClicked(ImageButton*) {}
