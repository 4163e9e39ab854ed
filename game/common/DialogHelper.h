// The modal yes/no dialogs of a screen (exit the game, go to the main menu, rate the game) and the
// device back key that opens and closes them. Every menu and activity scene adds one with addTo,
// always under tag 777 so the in-game settings menu can find it.
//
// The back key is heard through a fixed-priority listener (-11, ahead of the scene graph) that
// lives from enableKeyBack until diableKeyBack or the layer's destruction.
#pragma once

#include "engine/core/Layer.h"
#include "engine/input/KeyListener.h"

#include <functional>
#include <memory>

namespace engine {
class ImageButton;
}

class DialogHelper : public engine::Layer {
public:
    // Dialog kinds; each is also the tag of the dialog's container layer.
    static constexpr int kExitDialog = 1;
    static constexpr int kRateDialog = 2;
    static constexpr int kMainMenuDialog = 5;
    // The tag every screen's dialog layer is added under.
    static constexpr int kTag = 777;
    static constexpr int kBackKeyPriority = -11;

    using YesHandler = std::function<void(engine::ImageButton*)>;

    // What the back key offers while no dialog is open.
    enum class BackKey { ExitDialog, MainMenuDialog, Off };

    static std::shared_ptr<DialogHelper> create();
    // The dialog layer of a screen: added to `parent` at `z` under kTag, listening to the back key
    // unless `backKey` is Off. Returns it, borrowed from the tree.
    static DialogHelper* addTo(engine::Node* parent, int z, BackKey backKey);
    ~DialogHelper() override;

    bool init() override;

    // Called for every back-key event the listener hears; the key code is not examined.
    virtual void onBackKeyPressed(engine::KeyCode keyCode, engine::KeyEvent& event);
    void enableKeyBack();
    void diableKeyBack();

    // Builds and opens one dialog of `kind` over a full-screen sheet that swallows touches.
    void createDialogLayer(int kind, char const* picturePath, char const* yesButtonPrefix,
                           YesHandler yesHandler);
    void showExitDialog();
    void showMainMenuDialog();
    void showRateDialog();

    void noClicked(engine::ImageButton* button = nullptr);
    void exitClicked(engine::ImageButton* button = nullptr);
    void mainmenuClicked(engine::ImageButton* button = nullptr);
    void rateUSClicked(engine::ImageButton* button = nullptr);
    void sheetClicked(engine::ImageButton* button = nullptr);

    std::string className() const override { return "DialogHelper"; }

    // Public so the owning scene can switch modes (the main menu sets exitOnBack) and tests can
    // read the state; nothing else writes them.
    std::shared_ptr<engine::KeyListener> keyListener;
    bool backKeyEnabled = false;
    bool exitOnBack = false;
    bool dialogOpen = false;
    int openDialogTag = 0;

private:
    void closeDialog();
};
