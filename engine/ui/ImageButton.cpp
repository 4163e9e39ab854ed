/*
 * Builds a button's two looks from picture paths and adapts its handler to receive an ImageButton.
 * Each setter records the path and replaces the sprite held by the base class, so the path getters
 * report what was last asked for.
 */
#include "engine/ui/ImageButton.h"

#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<ImageButton> ImageButton::create(const std::string& normalPicture,
                                                 const std::string& selectedPicture, Callback callback) {
    auto button = std::make_shared<ImageButton>();
    button->setNormalImage(normalPicture);
    button->setSelectedImage(selectedPicture);
    button->setCallback(std::move(callback));
    return button;
}

void ImageButton::setNormalImage(const std::string& picturePath) {
    normalPath_ = picturePath;
    setNormalSprite(picturePath.empty() ? nullptr : Sprite::create(picturePath));
}

void ImageButton::setSelectedImage(const std::string& picturePath) {
    selectedPath_ = picturePath;
    // No pressed picture: the normal one shows while held.
    setSelectedSprite(picturePath.empty() ? nullptr : Sprite::create(picturePath));
}

void ImageButton::setCallback(Callback callback) {
    // Wrapping an empty callback would give the base a handler that looks set but throws when
    // called, so emptiness is passed on as such.
    if (!callback) {
        SpriteButton::setCallback({});
        return;
    }
    SpriteButton::setCallback([callback = std::move(callback)](SpriteButton* button) {
        callback(static_cast<ImageButton*>(button));
    });
}

} // namespace engine
