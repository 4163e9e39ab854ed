/*
 * Draws one of two sprites as a pressable menu item. The press state kept by MenuItem picks the
 * sprite at each draw, while the touch area comes from the normal sprite alone. A callback is
 * wrapped into the base class's handler, so activation runs through MenuItem unchanged.
 */
#include "engine/ui/SpriteButton.h"

#include "engine/render/Sprite.h"

namespace engine {

SpriteButton::SpriteButton() = default;
SpriteButton::~SpriteButton() = default;

std::shared_ptr<SpriteButton> SpriteButton::create(std::shared_ptr<Sprite> normal,
                                                   std::shared_ptr<Sprite> selected, Callback callback) {
    auto button = std::make_shared<SpriteButton>();
    button->setNormalSprite(std::move(normal));
    button->setSelectedSprite(std::move(selected));
    button->setCallback(std::move(callback));
    return button;
}

void SpriteButton::setNormalSprite(std::shared_ptr<Sprite> sprite) {
    normal_ = std::move(sprite);
    fitToNormal();
}

void SpriteButton::setSelectedSprite(std::shared_ptr<Sprite> sprite) {
    selected_ = std::move(sprite);
}

void SpriteButton::setCallback(Callback callback) {
    // An empty callback must not be wrapped: the lambda would count as a handler, and calling the
    // empty function inside it would throw.
    if (!callback) {
        setHandler({});
        return;
    }
    setHandler(
        [callback = std::move(callback)](MenuItem* item) { callback(static_cast<SpriteButton*>(item)); });
}

void SpriteButton::fitToNormal() {
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
}

Sprite* SpriteButton::shownSprite() const {
    if (isSelected() && selected_ && selected_->hasPicture()) {
        return selected_.get();
    }
    return normal_.get();
}

void SpriteButton::draw(Renderer& renderer, const AffineTransform& world) {
    Sprite* sprite = shownSprite();
    if (!sprite) {
        return;
    }
    const Size s = getContentSize();
    // Placement, tint and opacity are overwritten at each draw, so values set on the sprite itself
    // do not last.
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(s.width * 0.5f, s.height * 0.5f);
    sprite->setColor(getColor());
    sprite->setOpacity(getOpacity());
    sprite->visit(renderer, world);
}

std::string SpriteButton::picturePath() const {
    return normal_ ? normal_->picturePath() : std::string();
}

} // namespace engine
