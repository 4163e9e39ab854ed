// A node that shows a picture, or a rectangle of one, at its content size (one point a 1x pixel),
// tinted by its colour and faded by its opacity, optionally mirrored on either axis, combined with
// what lies below by its blend pair. Anchor (0.5, 0.5) by default.
//
// A picture that cannot be loaded leaves the sprite empty (content size 0) after one warning line
// naming the path; the sprite still works as a node. Swapping the picture keeps position, anchor,
// scale and rotation; the content size becomes the new picture's.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/BlendPair.h"
#include "engine/render/SpriteFrame.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;

    static std::shared_ptr<Sprite> create(); // empty
    // Never null: an empty sprite when the picture is missing (see hasPicture()).
    static std::shared_ptr<Sprite> create(const std::string& picturePath);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    // `rect` in texture points, origin top-left of the picture as stored (see SpriteFrame).
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect);
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFrame& frame);

    // Swaps to the picture at `picturePath` (through the texture cache). False, with the sprite
    // left empty and one warning, when it cannot be loaded.
    bool setPicture(const std::string& picturePath);
    void setTexture(std::shared_ptr<Texture> texture); // the whole texture
    void setTexture(std::shared_ptr<Texture> texture, const Rect& rect);
    void setTextureRect(const Rect& rect); // content size follows the rectangle
    void setSpriteFrame(const SpriteFrame& frame);
    SpriteFrame getSpriteFrame() const { return {texture_, rect_}; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }
    bool hasPicture() const { return texture_ != nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(BlendPair pair) { blend_ = pair; }
    BlendPair getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "sprite"; }
    std::string picturePath() const override { return path_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    std::string path_;
    bool flippedX_ = false, flippedY_ = false;
    BlendPair blend_ = BlendPair::normal();
};

} // namespace engine
