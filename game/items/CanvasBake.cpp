/*
 * Merges one canvas into another through a temporary sprite that shows the live texture.
 */
#include "game/items/CanvasBake.h"

#include "engine/render/BlendPair.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

void bakeCanvas(const engine::RenderTarget& live, engine::RenderTarget& base) {
    auto copy = engine::Sprite::createWithTexture(live.getTexture());
    copy->setContentSize({float(live.pixelWidth()), float(live.pixelHeight())});
    copy->setBlendFunc(engine::BlendPair::normal());
    // Anchor and position both at the origin, at full pixel size, keep each pixel in place.
    copy->setAnchorPoint({0, 0});
    copy->setPosition(0, 0);
    base.begin();
    base.drawNode(*copy);
    base.end();
}
