#include "game/items/RevealBrush.h"

#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr engine::Color4F kOpaqueWhite{1, 1, 1, 1};
// Past this a move's dots stand further apart than half the radius rather than grow without end
// (a wild jump with a tiny brush).
constexpr int kMostDotsAMove = 2048;
} // namespace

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
    hasLast_ = false;
}

void RevealBrush::setCanvas(const engine::RenderTarget& canvas) {
    const engine::Size size = canvas.getSprite()->getContentSize();
    setCanvasSize(int(size.width), int(size.height), canvas.scale());
}

void RevealBrush::setCanvasSize(int width, int height, int scale) {
    if (width == width_ && height == height_ && scale == scale_) {
        return;
    }
    width_ = width;
    height_ = height;
    scale_ = scale;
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
        coverage_ = engine::RenderTarget::create(width_, height_, scale_);
        coverageSprite_ = engine::Sprite::createWithTexture(coverage_->getTexture());
        coverageSprite_->setAnchorPoint({0, 0});
        coverageSprite_->setPosition(0, 0);
        coverageSprite_->setContentSize(coverage_->getSprite()->getContentSize());
        // Over a canvas just cleared, the normal pair gives back the coverage exactly.
        coverageSprite_->setBlendFunc(engine::BlendPair::normal());
    }
    coverage_->drawNode(*newest_);
    coverageEmpty_ = false;
}

void RevealBrush::addToBoth(engine::Vec2 centre, float radius) {
    brush_->addDot(centre, radius, kOpaqueWhite);
    newest_->addDot(centre, radius, kOpaqueWhite);
}

void RevealBrush::addDot(engine::Vec2 centre, float radius) {
    newest_->clear();
    addToBoth(centre, radius);
    paintNewest();
}

void RevealBrush::beginStroke() {
    stroking_ = true;
    hasLast_ = false;
}

void RevealBrush::endStroke() {
    stroking_ = false;
    hasLast_ = false;
}

void RevealBrush::strokeTo(engine::Vec2 centre, float radius) {
    int steps = 1;
    if (stroking_ && hasLast_ && radius > 0) {
        steps = std::clamp(int(std::ceil(last_.distance(centre) / (radius / 2))), 1, kMostDotsAMove);
    }
    const engine::Vec2 from = steps > 1 ? last_ : centre;
    newest_->clear();
    for (int i = 1; i <= steps; ++i) {
        addToBoth(from + (centre - from) * (float(i) / float(steps)), radius);
    }
    paintNewest(); // the move's dots in one draw
    last_ = centre;
    hasLast_ = stroking_;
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
