/*
 * Points a sprite at a picture, or a rectangle of one, and draws it as one tinted quad. The
 * setters funnel into setTexture with a rectangle, which stores the texture and its path and lets
 * setTextureRect fit the content size. At draw time the rectangle becomes 0..1 texture coordinates
 * and the content size becomes the quad, so a null texture, an empty rectangle or zero opacity
 * draws nothing.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& picturePath) {
    auto sprite = create();
    sprite->setPicture(picturePath);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect) {
    auto sprite = create();
    sprite->setTexture(std::move(texture), rect);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    auto sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::setPicture(const std::string& picturePath) {
    auto texture = TextureCache::shared().get(picturePath);
    setTexture(texture);
    // Must follow setTexture, which overwrites path_ with the texture's own path, or with nothing
    // for a null one. A missing picture thus still reports the path that was asked for.
    path_ = picturePath;
    return texture != nullptr;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    // The size is read before the move on the next line empties `texture`.
    const Rect whole = texture ? Rect(0, 0, texture->size().width, texture->size().height) : Rect();
    setTexture(std::move(texture), whole);
}

void Sprite::setTexture(std::shared_ptr<Texture> texture, const Rect& rect) {
    texture_ = std::move(texture);
    path_ = texture_ ? texture_->path() : std::string();
    setTextureRect(texture_ ? rect : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    if (frame.texture && frame.rect.size.width <= 0 && frame.rect.size.height <= 0) {
        setTexture(frame.texture);
    } else {
        setTexture(frame.texture, frame.rect);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || getOpacity() == 0) {
        return;
    }
    const float tw = float(texture_->width()), th = float(texture_->height());
    Rect uv(rect_.origin.x / tw, rect_.origin.y / th, rect_.size.width / tw, rect_.size.height / th);
    // A flip starts at the far edge and runs backwards: origin 0.25 with width 0.5 becomes origin
    // 0.75 with width -0.5, covering the same texels.
    if (flippedX_) {
        uv.origin.x += uv.size.width;
        uv.size.width = -uv.size.width;
    }
    if (flippedY_) {
        uv.origin.y += uv.size.height;
        uv.size.height = -uv.size.height;
    }
    const Size content = getContentSize();
    renderer.drawQuad(texture_.get(), world, Rect(0, 0, content.width, content.height), uv,
                      Renderer::vertexColour(getColor(), getOpacity()), blend_);
}

} // namespace engine
