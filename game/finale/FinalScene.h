// The finale: the finished bride beside a groom before a wedding background, with a bottom bar of
// seven buttons (background, groom, petals, fireworks, photo, rate, like). It is a layer of the
// makeup studio, not a scene: the background and the groom are children of the studio so they
// sit behind and beside the bride; the bar and its buttons are this layer's. The studio builds it
// hidden (initLayer) and calls enableScreen each time it opens its final screen.
//
// The photo leaves out the bar, the buttons, the settings menu and the banner and always has the
// frame; it is written as "Velmora.jpg" and shown as a tilted preview loaded fresh from that file.
// When the file cannot be written or read back the player is told so instead, the host is not
// asked to save, and no preview shows.
#pragma once

#include "engine/core/Layer.h"
#include "game/common/SceneId.h"

#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Menu;
class Sprite;
class Texture;
} // namespace engine

class DialogHelper;

class FinalScene : public engine::Layer {
public:
    static constexpr int kBackgroundCount = 7;
    static constexpr int kGroomCount = 5;
    // Tags of the preview's pieces in the studio.
    static constexpr int kSheetTag = 299;
    static constexpr int kPreviewTag = 300;

    // What the finale borrows from the studio that owns it, for the studio's lifetime.
    struct Studio {
        engine::Node* scene = nullptr;          // takes the background, the groom and the preview
        engine::Node* settingsButton = nullptr; // the in-game settings menu, kept out of the photo
        engine::Node* banner = nullptr;         // the banner strip, kept out of the photo
        DialogHelper* dialogHelper = nullptr;   // offers the rate dialog
    };

    static std::shared_ptr<FinalScene> create();
    std::string className() const override { return finaleName(); }

    // Builds the background, the groom (hidden) and the bar; background 1 and groom 1.
    void initLayer(Studio studio);
    void addMenu();
    // The studio has opened its final screen.
    void enableScreen();
    void showAd();

    void changeBgClicked();
    void changeGroomClicked();
    void flowersClicked();
    void fireworksClicked();
    void cameraButtonClicked();
    void rateUsButtonClicked();
    void fbLikeButtonClicked();
    void crossButtonClicked();
    void moreAppsButtonClicked();

    // Between the camera press and the closing of its preview (or the news that it failed).
    bool isTakingPhoto() const { return photoInProgress_; }

    Studio studio;
    // Borrowed from the scene graph for the studio's lifetime.
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* groomSprite = nullptr;
    engine::Sprite* finalBar = nullptr;
    engine::ImageButton* fireworksButton = nullptr;
    engine::Menu* buttonMenu = nullptr;
    int backgroundIndex = 1;
    int groomIndex = 1;

private:
    // Once the photo is written: a flash, then the photo on a sheet over the studio with its close
    // and more-games buttons; the bar and the settings button are hidden until it is closed.
    void showPreview(std::shared_ptr<engine::Texture> picture);
    void photoNotSaved();
    void showBarAgain();

    bool photoInProgress_ = false;
    const engine::Texture* previewTexture_ = nullptr;
};
