// A button shown by two sprites: the normal one, and the selected one while a finger holds the
// button (the normal one when there is none). Content size is the normal sprite's; the sprites
// are drawn centred on it with the button's tint and opacity, behind children of z >= 0 and in
// front of children of negative z. Either sprite can be swapped at any time.
//
// The sprites belong to the button and are not children of it: they do not show up in the tree
// and take no actions of their own.
#pragma once

#include "engine/ui/MenuItem.h"

#include <functional>
#include <memory>

namespace engine {

class Sprite;

class SpriteButton : public MenuItem {
public:
    using Callback = std::function<void(SpriteButton*)>;

    SpriteButton();
    ~SpriteButton() override;

    static std::shared_ptr<SpriteButton> create(std::shared_ptr<Sprite> normal,
                                                std::shared_ptr<Sprite> selected, Callback callback = {});

    void setNormalSprite(std::shared_ptr<Sprite> sprite);
    void setSelectedSprite(std::shared_ptr<Sprite> sprite);
    Sprite* getNormalSprite() const { return normal_.get(); }
    Sprite* getSelectedSprite() const { return selected_.get(); }
    void setCallback(Callback callback);

    // The sprite drawn now: the selected one while held (when it has a picture), else the normal.
    Sprite* shownSprite() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "button"; }
    std::string picturePath() const override;

protected:
    // Content size follows the normal sprite.
    void fitToNormal();

private:
    std::shared_ptr<Sprite> normal_;
    std::shared_ptr<Sprite> selected_;
};

} // namespace engine
