// A picture on the graphics device: its pixels premultiplied by alpha, its size in pixels and the
// asset path it came from. Either loaded from a PNG or JPEG file, made from pixels in memory, or
// a render target's drawing surface. Shared: the texture cache and every sprite showing the
// picture hold it, so dropping it from the cache never pulls it from under a sprite.
//
// Device lifetime: the pixels are uploaded when a renderer exists (at creation or, for a texture
// made before any renderer, at its first draw). When the renderer goes away its device textures
// are released with it and such a texture draws nothing any more.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A picture file claiming more pixels than this on a side is refused from its header, before
    // any decoding: the decoder would ask for the whole bitmap at once.
    static constexpr int kMaxPictureSide = 8192;
    // Nor more pixels than this in all (4096²: the shipped pictures reach 640 x 960, 0.6 million).
    static constexpr int64_t kMaxPicturePixels = int64_t(4096) * 4096;

    // Loads and premultiplies a PNG or JPEG; null with `error` naming the path when it fails (also
    // for another format, one whose header claims a side above kMaxPictureSide or more than
    // kMaxPicturePixels, or for anything but a regular file).
    static std::shared_ptr<Texture> loadFromFile(const std::string& fullPath, std::string& error);
    // The same checks and decoding, giving the decoded surface (the caller frees it); null with
    // `error` as above. For the engine's own modules that read a picture's pixels.
    static SDL_Surface* decodeFile(const std::string& fullPath, std::string& error);
    // The same checks of the header, and only the header: the pixels are decoded when something
    // first needs them (a draw, the renderer's questions about alpha). A picture that fails then
    // warns once and shows nothing.
    static std::shared_ptr<Texture> openFromFile(const std::string& fullPath, std::string& error);
    // From straight-alpha RGBA bytes, top row first (premultiplied here).
    static std::shared_ptr<Texture> createFromRGBA(int width, int height, const uint8_t* rgba);
    // From any SDL surface (converted and premultiplied; the surface stays the caller's). For the
    // engine's own modules (text, particles); the game never sees SDL.
    static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface);
    // A drawing surface for a render target, cleared to transparent; null when no renderer exists.
    static std::shared_ptr<Texture> createTarget(int width, int height);

    // Size in points: a picture made at twice the design size (scale 2) has the size of its 1x
    // twin, so node sizes, anchors and frame rectangles are the same whichever set is loaded.
    int width() const { return width_ / scale_; }
    int height() const { return height_ / scale_; }
    Size size() const { return {float(width()), float(height())}; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Texels per point: 1, or 2 for a picture of the 2x set.
    int scale() const { return scale_; }
    // False (nothing changed) unless both pixel sides divide by `scale`.
    bool setScale(int scale);
    bool isRenderTarget() const { return isTarget_; }
    // Every texel fully opaque / fully transparent (never for a render target, whose pixels change).
    bool isOpaque() const { return decoded().opaque_; }
    bool isTransparent() const { return decoded().transparentShare_ >= 1.0f; }
    // The share of texels with alpha 0, of all and of those within visibleBounds().
    float transparentShare() const { return decoded().transparentShare_; }
    float visibleTransparentShare() const { return decoded().visibleTransparentShare_; }
    // The smallest rectangle (points, origin top-left) outside which every texel has alpha 0;
    // the whole texture for a render target, empty for a wholly transparent picture.
    Rect visibleBounds() const {
        const Rect& texels = decoded().visible_;
        const float s = float(scale_);
        return Rect(texels.origin.x / s, texels.origin.y / s, texels.size.width / s, texels.size.height / s);
    }
    // A large rectangle (points, origin top-left) inside which every texel is fully opaque: the
    // largest one made of each row's longest opaque run, worked out at the first question. The
    // whole texture for an opaque picture, empty for a render target or a picture with no
    // opaque texel.
    Rect opaqueBounds() const;
    // An opened picture (openFromFile) whose pixels nothing has needed yet.
    bool awaitsDecoding() const { return !deferredFile_.empty(); }
    // Decodes an opened picture now rather than at its first draw.
    void decodeNow() const { decoded(); }
    // The file an opened picture will be decoded from; empty once it is decoded.
    const std::string& waitingFile() const { return deferredFile_; }
    // An opened picture takes the pixels `from` holds, decoded elsewhere from the same file (the
    // picture warmer decodes ahead), and what they say about alpha; false, changing nothing,
    // unless this still awaits decoding and `from` has the same size in texels.
    bool takePixelsOf(Texture& from);

    // The relative asset path when it came from the cache (else empty).
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    // The device texture, uploading the pixels first if needed; null when there is no device.
    SDL_Texture* deviceTexture();

    // Releases every device texture (the renderer calls this before it is destroyed).
    static void releaseAllDeviceTextures();
    static size_t liveCount();

private:
    Texture();
    bool upload();
    // Takes the surface's pixels, premultiplied, and what they say about alpha; false when they
    // cannot be converted.
    bool takePixels(SDL_Surface* surface);
    // The picture with its pixels decoded, if it was opened and they were not yet. The decoding
    // changes no answer but fills in what the header could not tell, hence const.
    const Texture& decoded() const {
        if (!deferredFile_.empty()) {
            const_cast<Texture*>(this)->decodeDeferred();
        }
        return *this;
    }
    void decodeDeferred();

    int width_ = 0, height_ = 0; // texels
    int scale_ = 1;
    bool isTarget_ = false;
    bool opaque_ = false;
    float transparentShare_ = 0;
    float visibleTransparentShare_ = 0;
    Rect visible_; // texels
    // Each row's longest run of opaque texels, start and end, until opaqueBounds() is worked out
    // from them into opaqueTexels_.
    mutable std::vector<uint16_t> opaqueRuns_;
    mutable bool opaqueKnown_ = false;
    mutable Rect opaqueTexels_;
    std::string path_;
    SDL_Texture* device_ = nullptr;
    std::vector<uint8_t> pending_; // premultiplied RGBA kept until the first upload
    std::string deferredFile_;     // the file of an opened picture until it is decoded
};

} // namespace engine
