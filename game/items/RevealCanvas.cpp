#include "game/items/RevealCanvas.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/BlendPair.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::BlendPair;
using engine::Vec2;

namespace {

constexpr engine::Color4F kTransparent{0, 0, 0, 0};

// The picture is drawn from its lower-left corner at the canvas origin.
void pinToOrigin(engine::Sprite& picture) {
    picture.setAnchorPoint({0, 0});
    picture.setPosition(0, 0);
}

// Canvases are as large as their picture and every move redraws the live one whole; no surface
// needs more than twice the tallest screen (960 design points; the shipped ones reach 600 x 1000).
constexpr float kMostCanvasSide = 2048;

// `picture`, or null after one warning naming its file when a canvas of its size would be larger
// than any surface needs.
std::shared_ptr<engine::Sprite> canvasPicture(std::shared_ptr<engine::Sprite> picture) {
    if (!picture) {
        return picture;
    }
    const engine::Size size = picture->getBoundingBox().size;
    if (size.width <= kMostCanvasSide && size.height <= kMostCanvasSide) {
        return picture;
    }
    const std::string path = picture->picturePath();
    engine::Log::warningOnce(
        "canvas " + path,
        engine::format("picture '%s' is %d x %d, more than %d on a side: it is refused as a "
                       "paint surface, which stays empty",
                       path.c_str(), int(size.width), int(size.height), int(kMostCanvasSide)));
    return nullptr;
}

engine::Size sizeOf(const std::shared_ptr<engine::Sprite>& picture) {
    return picture ? picture->getBoundingBox().size : engine::Size{};
}

} // namespace

RevealCanvas::RevealCanvas() = default;
RevealCanvas::~RevealCanvas() = default;

std::shared_ptr<engine::RenderTarget> RevealCanvas::makeLayer(engine::Node* parent) const {
    // In points, at the picture's texels per point; a refused picture leaves the smallest canvas.
    const engine::Size size = sizeOf(picture_);
    const engine::Texture* texture = picture_ ? picture_->getTexture().get() : nullptr;
    auto canvas =
        engine::RenderTarget::create(int(size.width), int(size.height), texture ? texture->scale() : 1);
    canvas->getSprite()->setBlendFunc(BlendPair::normal());
    canvas->setPosition(position_);
    if (parent) {
        parent->addChild(canvas, z_);
    }
    return canvas;
}

void RevealCanvas::makeMaskable(engine::Node* parent, Vec2 position, int z,
                                std::shared_ptr<engine::Sprite> picture, float brushRotation) {
    position_ = position;
    z_ = z;
    brush_.renew(BlendPair::normal(), brushRotation);
    picture_ = canvasPicture(std::move(picture));
    base_ = makeLayer(parent);
    live_ = makeLayer(parent);
    brush_.setCanvas(*live_);
    if (picture_) {
        picture_->setBlendFunc(BlendPair::maskByDestination());
        pinToOrigin(*picture_);
    }
}

void RevealCanvas::makeRemovable(engine::Node* parent, Vec2 position, int z,
                                 std::shared_ptr<engine::Sprite> picture) {
    position_ = position;
    z_ = z;
    picture_ = canvasPicture(std::move(picture));
    base_ = makeLayer(parent);
    brush_.setCanvas(*base_);
    if (picture_) {
        pinToOrigin(*picture_);
    }
    fillBase();
}

void RevealCanvas::refillRemovable(std::shared_ptr<engine::Sprite> picture) {
    picture_ = canvasPicture(std::move(picture));
    if (!base_ || !picture_) {
        return;
    }
    auto canvas = makeLayer(base_->getParent());
    base_->removeFromParent();
    base_ = canvas;
    brush_.setCanvas(*base_);
    fillBase();
}

void RevealCanvas::fillBase() {
    if (base_ && picture_) {
        // Decoded now with or without a device: the loading scene's lists are made without one.
        if (const auto& texture = picture_->getTexture()) {
            texture->decodeNow();
        }
        base_->begin();
        base_->drawNode(*picture_);
        base_->end();
    }
}

void RevealCanvas::coverBase(std::shared_ptr<engine::Sprite> picture) {
    picture_ = std::move(picture);
    if (picture_) {
        pinToOrigin(*picture_);
        fillBase();
    }
}

void RevealCanvas::setRevealedPicture(std::shared_ptr<engine::Sprite> picture) {
    picture_ = std::move(picture);
    if (picture_) {
        pinToOrigin(*picture_);
        picture_->setBlendFunc(BlendPair::maskByDestination());
    }
}

void RevealCanvas::redrawLive() {
    if (!live_) {
        return;
    }
    live_->beginWithClear(kTransparent);
    brush_.drawAccumulated(*live_);
    if (picture_) {
        live_->drawNode(*picture_); // GL_DST_ALPHA, GL_ZERO: the picture through the dots
    }
    live_->end();
}

void RevealCanvas::bake() {
    if (!live_ || !base_) {
        return;
    }
    // Canvas textures are stored upright here, so the copy lands upright without a flip.
    auto copy = engine::Sprite::createWithTexture(live_->getTexture());
    copy->setContentSize(live_->getSprite()->getContentSize());
    copy->setBlendFunc(BlendPair::normal());
    pinToOrigin(*copy);
    stampBase(*copy);
}

void RevealCanvas::stampBase(engine::Node& node) {
    if (base_) {
        base_->begin();
        base_->drawNode(node);
        base_->end();
    }
}

void RevealCanvas::stampLive(engine::Node& node) {
    if (live_) {
        live_->begin();
        live_->drawNode(node);
        live_->end();
    }
}

void RevealCanvas::eraseDot(Vec2 worldPoint, float radius) {
    if (!base_) {
        return;
    }
    brush_.addDot(toBasePixels(worldPoint), radius);
    // Erasing is idempotent, so drawing the new dot alone equals drawing the whole brush again.
    base_->begin();
    brush_.drawNewest(*base_);
    base_->end();
}

Vec2 RevealCanvas::toLivePixels(Vec2 worldPoint) const {
    return live_ ? live_->getSprite()->convertToNodeSpace(worldPoint) : toBasePixels(worldPoint);
}

Vec2 RevealCanvas::toBasePixels(Vec2 worldPoint) const {
    return base_ ? base_->getSprite()->convertToNodeSpace(worldPoint) : worldPoint;
}
