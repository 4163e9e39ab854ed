/*
 * Places one banner sprite; with the anchor (0.5, 1), the position (320, 960) is the middle of its
 * top edge.
 */
#include "game/shell/Banner.h"

#include "engine/render/Sprite.h"
#include "game/shell/MultiRes.h"

engine::Sprite* Banner::addTo(engine::Node* layer) {
    auto banner = engine::Sprite::create("banner.png");
    MultiRes::doMultiResMin(banner.get());
    banner->setScaleX(MultiRes::getMultiResX(1));
    banner->setAnchorPoint({0.5f, 1.0f});
    banner->setPosition(MultiRes::getMultiResStretch(320, 960));
    return layer->add(std::move(banner), 1000);
}
