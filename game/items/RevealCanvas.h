// The paint-to-reveal surface of one item: a base canvas that keeps what is already on the face,
// a live canvas above it that shows the item's picture only where the brush has passed, and the
// brush itself. Makeup items and spa items are both painted, baked, erased and washed through it.
//
// Maskable surfaces have both canvases: each dot is added to the brush, the live canvas is
// cleared, the brush drawn into it and the picture drawn over it with the destination-alpha pair,
// so the colour shows exactly along the dots; baking copies the live canvas over the base before
// a new colour starts. Removable surfaces have only the base, which starts as the whole picture
// and is erased dot by dot. Canvas points are picture points and the canvases have the picture's
// texels per point, so a 2x picture is revealed at its own sharpness; no scaling rule applies.
//
// The canvases are children of the parent given to make*(); this object keeps them alive too.
#pragma once

#include "engine/core/Geometry.h"
#include "game/items/RevealBrush.h"

#include <memory>

namespace engine {
class Node;
class RenderTarget;
class Sprite;
} // namespace engine

class RevealCanvas {
public:
    RevealCanvas();
    ~RevealCanvas();
    RevealCanvas(const RevealCanvas&) = delete;
    RevealCanvas& operator=(const RevealCanvas&) = delete;

    // Both canvases at `position` in `parent` (base first, so the live one draws above it at the
    // same z), sized to `picture`, which becomes the revealed picture. The brush is renewed with the
    // normal pair turned by `brushRotation`.
    void makeMaskable(engine::Node* parent, engine::Vec2 position, int z,
                      std::shared_ptr<engine::Sprite> picture, float brushRotation);
    // The base canvas alone, filled with the whole `picture`. The brush is left as it is.
    void makeRemovable(engine::Node* parent, engine::Vec2 position, int z,
                       std::shared_ptr<engine::Sprite> picture);
    // A removable surface starts again as the whole `picture`, on a new base canvas of its size in
    // the old one's place (same parent, position and z).
    void refillRemovable(std::shared_ptr<engine::Sprite> picture);

    // A removable surface takes `picture` whole over what its base shows (not cleared first).
    void coverBase(std::shared_ptr<engine::Sprite> picture);
    // The picture revealed from now on (shown through the dots' alpha); null keeps none.
    void setRevealedPicture(std::shared_ptr<engine::Sprite> picture);
    // Clears the live canvas and draws the brush and the picture through it.
    void redrawLive();
    // What the live canvas shows is drawn over the base (normal pair, base not cleared).
    void bake();
    // Draws `node` into the base canvas (and into the live one too when asked).
    void stampBase(engine::Node& node);
    void stampLive(engine::Node& node);
    // Adds an erasing dot at a world point to the brush and clears it from the base canvas.
    void eraseDot(engine::Vec2 worldPoint, float radius);

    // A world point in the live canvas's points (the base's when there is no live canvas).
    engine::Vec2 toLivePixels(engine::Vec2 worldPoint) const;
    engine::Vec2 toBasePixels(engine::Vec2 worldPoint) const;

    RevealBrush& brush() { return brush_; }
    const RevealBrush& brush() const { return brush_; }
    engine::RenderTarget* live() const { return live_.get(); }
    engine::RenderTarget* base() const { return base_.get(); }
    engine::Sprite* picture() const { return picture_.get(); }
    const std::shared_ptr<engine::Sprite>& pictureHandle() const { return picture_; }

private:
    // A canvas of the picture's size and texels per point, at position_ and z_ in `parent`.
    std::shared_ptr<engine::RenderTarget> makeLayer(engine::Node* parent) const;
    void fillBase();

    engine::Vec2 position_;
    int z_ = 0;
    RevealBrush brush_;
    std::shared_ptr<engine::RenderTarget> live_;
    std::shared_ptr<engine::RenderTarget> base_;
    std::shared_ptr<engine::Sprite> picture_;
};
