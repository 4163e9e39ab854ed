// An offscreen canvas of a size in points and a number of texels per point (1, or 2 beside the
// 2x pictures): nodes are drawn into it between begin() and end(), and its texture is shown by a
// child sprite centred on the canvas node's position, upright (the canvas's top row shows at the
// top). Inside the canvas, points have the origin at its lower-left corner, so a node at (0, 0)
// with anchor (0, 0) and the canvas's size in points fills it, whatever the scale.
//
// The texture is stored upright: a sprite made from it with Sprite::createWithTexture shows it
// the right way up without any flip.
//
// Drawing needs the current renderer (Renderer::current()); without one the canvas stays empty
// and each call is a no-op. Main thread only.
#pragma once

#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture;

class RenderTarget : public Node {
public:
    enum class ImageFormat { PNG, JPEG };
    // Told whether the file was written, and its full path; runs on the main thread at a later
    // frame than the save call.
    using SaveCallback = std::function<void(bool ok, const std::string& fullPath)>;

    RenderTarget(int width, int height, int scale = 1);
    ~RenderTarget() override;
    // Starts transparent, `width` x `height` points of `scale` x `scale` texels each. Sizes and
    // scales below 1 are raised to 1.
    static std::shared_ptr<RenderTarget> create(int width, int height, int scale = 1);

    // Texels: what readPixels() gives and a saved file holds.
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }
    int scale() const { return scale_; }

    // Drawing: begin (optionally clearing), any number of drawNode/drawRunningScene, end. Pairs nest
    // with other canvases.
    void begin();
    void beginWithClear(Color4F colour);
    void end();
    // Clears the whole canvas at once (needs no begin).
    void clear(Color4F colour);
    // Draws `node` and its subtree with the node's own transform (its parent is ignored).
    void drawNode(Node& node);
    // Draws the running scene (both scenes while a transition plays) as on the window.
    void drawRunningScene();

    Sprite* getSprite() const { return sprite_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    // The canvas's pixels, premultiplied RGBA, top row first; empty without a renderer.
    std::vector<uint8_t> readPixels() const;
    // Writes the canvas into the writable directory as `fileName` (PNG with straight alpha, or JPEG
    // over black). The callback always runs, at a later frame, with ok false when it failed (also
    // for a name that is not a plain file name, which could lead out of the directory).
    void saveToFile(const std::string& fileName, ImageFormat format, SaveCallback callback);
    // The same, to any full path (tests, tools).
    void saveToPath(const std::string& fullPath, ImageFormat format, SaveCallback callback);

    const char* kind() const override { return "rendertarget"; }

private:
    int width_, height_; // points
    int scale_;
    std::shared_ptr<Texture> texture_;
    Sprite* sprite_ = nullptr;
    int depth_ = 0; // begin/end pairs open on this canvas
};

} // namespace engine
