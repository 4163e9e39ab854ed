#include "game/items/RevealBrush.h"

#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace {
constexpr engine::Color4F kOpaqueWhite{1, 1, 1, 1};
}

RevealBrush::RevealBrush() {
    renew(engine::BlendPair::normal(), 0);
}

RevealBrush::~RevealBrush() = default;

void RevealBrush::renew(engine::BlendPair pair, float rotation) {
    brush_ = engine::DotBrush::create(pair);
    brush_->setRotation(rotation);
    newest_ = engine::DotBrush::create(pair);
    newest_->setRotation(rotation);
    // An erasing brush drawn over transparent leaves transparent, so it needs no coverage.
    painting_ = !(pair == engine::BlendPair::erase());
    if (coverage_ && !coverageEmpty_) {
        coverage_->clear({0, 0, 0, 0});
    }
    coverageEmpty_ = true;
}

void RevealBrush::setCanvasSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    coverage_.reset();
    coverageSprite_.reset();
    coverageEmpty_ = true;
    // Dots given before the size was known are painted in now.
    for (const engine::Dot& dot : brush_->dots()) {
        newest_->clear();
        newest_->addDot(dot.centre, dot.radius, dot.colour);
        paintNewest();
    }
}

void RevealBrush::paintNewest() {
    if (!painting_ || width_ <= 0 || height_ <= 0) {
        return;
    }
    if (!coverage_) {
        // Made at the first painted dot, so erasing-only items never hold one.
        coverage_ = engine::RenderTarget::create(width_, height_);
        coverageSprite_ = engine::Sprite::createWithTexture(coverage_->getTexture());
        coverageSprite_->setAnchorPoint({0, 0});
        coverageSprite_->setPosition(0, 0);
        coverageSprite_->setContentSize({float(coverage_->pixelWidth()), float(coverage_->pixelHeight())});
        // Over a canvas just cleared, the normal pair gives back the coverage exactly.
        coverageSprite_->setBlendFunc(engine::BlendPair::normal());
    }
    coverage_->drawNode(*newest_);
    coverageEmpty_ = false;
}

void RevealBrush::addDot(engine::Vec2 centre, float radius) {
    brush_->addDot(centre, radius, kOpaqueWhite);
    newest_->clear();
    newest_->addDot(centre, radius, kOpaqueWhite);
    paintNewest();
}

void RevealBrush::drawAccumulated(engine::RenderTarget& canvas) {
    if (coverageSprite_ && !coverageEmpty_) {
        canvas.drawNode(*coverageSprite_);
    }
}

void RevealBrush::drawNewest(engine::RenderTarget& canvas) {
    if (!brush_->dots().empty()) {
        canvas.drawNode(*newest_);
    }
}
