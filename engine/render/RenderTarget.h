// An offscreen canvas of a pixel size: nodes are drawn into it between begin() and end(), and
// its texture is shown by a child sprite centred on the canvas node's position, upright (the
// canvas's top row shows at the top). Inside the canvas, points are its pixels with the origin at
// its lower-left corner, so a node at (0, 0) with anchor (0, 0) and the canvas's size fills it.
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

    RenderTarget(int pixelWidth, int pixelHeight);
    ~RenderTarget() override;
    // Starts transparent. Sizes below 1 are raised to 1.
    static std::shared_ptr<RenderTarget> create(int pixelWidth, int pixelHeight);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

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
    int width_, height_;
    std::shared_ptr<Texture> texture_;
    Sprite* sprite_ = nullptr;
    int depth_ = 0; // begin/end pairs open on this canvas
};

} // namespace engine
