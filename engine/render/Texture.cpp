/*
 * Turns PNG and JPEG files, surfaces and raw RGBA bytes into drawable textures, and makes blank
 * render targets. Pixels pass through takePixels, which premultiplies them into pending_ and
 * measures their alpha, then through upload, which moves them to the device and empties pending_.
 * Off the renderer's thread the upload waits for deviceTexture. A file can also be opened by its
 * header alone, giving its size at once, while decodeDeferred or takePixelsOf supplies the pixels
 * later.
 */
#include "engine/render/Texture.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {
// Every texture alive, so the renderer can release their device textures before it goes.
std::unordered_set<Texture*>& liveTextures() {
    // Made on the heap and never deleted, like the mutex below, so a texture destroyed during
    // static destruction at exit still finds both.
    static auto* all = new std::unordered_set<Texture*>;
    return *all;
}
// Pictures may be decoded on a worker thread (PictureWarmer).
std::mutex& liveMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Converts to RGBA bytes in memory order and multiplies colour by alpha (rounded), so blending
// and filtering never bleed the colour of transparent pixels.
std::vector<uint8_t> premultipliedPixels(SDL_Surface* surface) {
    std::vector<uint8_t> out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return out;
    }
    out.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        uint8_t* dst = out.data() + size_t(y) * size_t(rgba->w) * 4;
        for (int x = 0; x < rgba->w; ++x) {
            const unsigned a = row[x * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
                // 100, and 255 at that alpha gives exactly 128, so no colour exceeds its alpha.
                dst[x * 4 + c] = uint8_t((row[x * 4 + c] * a + 127) / 255);
            }
            dst[x * 4 + 3] = uint8_t(a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}
uint32_t bigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The size a PNG's header claims (its first chunk, IHDR).
bool pngSize(SDL_RWops* rw, uint32_t& width, uint32_t& height) {
    // The 24 bytes are the 8-byte signature, the chunk's length and its type (4 each, the type at
    // 12), then width at 16 and height at 20.
    uint8_t header[24];
    if (SDL_RWread(rw, header, 1, sizeof header) != sizeof header ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        return false;
    }
    width = bigEndian(header + 16, 4);
    height = bigEndian(header + 20, 4);
    return true;
}

// The size a JPEG's frame header (SOFn) claims, walking the marker segments before it.
bool jpegSize(SDL_RWops* rw, uint32_t& width, uint32_t& height) {
    uint8_t bytes[2];
    if (SDL_RWread(rw, bytes, 1, 2) != 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return false;
    }
    for (;;) {
        uint8_t marker = 0;
        do { // any number of fill bytes before a marker
            if (SDL_RWread(rw, &marker, 1, 1) != 1) {
                return false;
            }
        } while (marker == 0xFF);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a segment
        }
        uint8_t length[2];
        // The length counts its own two bytes, so less than 2 is damaged. 0xD9 ends the image, and
        // meeting it here means no frame header came.
        if (marker == 0xD9 || SDL_RWread(rw, length, 1, 2) != 2 || bigEndian(length, 2) < 2) {
            return false;
        }
        // 0xC4, 0xC8 and 0xCC lie within the SOF range but do not start a frame, so they are
        // skipped like any other segment.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            uint8_t sof[5]; // precision, height, width
            if (SDL_RWread(rw, sof, 1, 5) != 5) {
                return false;
            }
            height = bigEndian(sof + 1, 2);
            width = bigEndian(sof + 3, 2);
            return true;
        }
        // Two of the counted bytes have been read already: a length of 16 leaves 14 to skip. The
        // byte after the segment must be 0xFF, which opens the next marker.
        if (SDL_RWseek(rw, bigEndian(length, 2) - 2, RW_SEEK_CUR) < 0) {
            return false;
        }
        uint8_t next = 0;
        if (SDL_RWread(rw, &next, 1, 1) != 1 || next != 0xFF) {
            return false;
        }
    }
}

// Opens a picture file and checks its header: PNG or JPEG, each to be read by its own decoder,
// claiming no more than kMaxPictureSide on a side. The file is left at its start; null with
// `error` when it cannot serve.
SDL_RWops* openPicture(const std::string& fullPath, std::string& error, bool& png, uint32_t& width,
                       uint32_t& height) {
    std::FILE* file = FileService::openRegularFile(fullPath, error);
    // With SDL_TRUE the stream owns the file, so SDL_RWclose closes both. If the wrapping fails,
    // the file is still ours and is closed by hand below.
    SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!rw) {
        if (file) {
            std::fclose(file);
            error = SDL_GetError();
        }
        error = "cannot load picture '" + fullPath + "': " + error;
        return nullptr;
    }
    png = IMG_isPNG(rw) != 0;
    const bool jpeg = !png && IMG_isJPG(rw) != 0;
    const Sint64 start = SDL_RWtell(rw);
    const bool sized = (png && pngSize(rw, width, height)) || (jpeg && jpegSize(rw, width, height));
    SDL_RWseek(rw, start, RW_SEEK_SET);
    if (!sized) {
        error = "cannot load picture '" + fullPath +
                "': " + (png || jpeg ? "damaged header" : "not a PNG or JPEG picture");
        SDL_RWclose(rw);
        return nullptr;
    }
    // The limits apply to the claimed size, before a decoder allocates pixels for it. The sides
    // are compared unsigned because a huge PNG claim would turn negative as an int.
    if (width > uint32_t(Texture::kMaxPictureSide) || height > uint32_t(Texture::kMaxPictureSide)) {
        error = format("picture '%s' claims %u x %u pixels, more than %d on a side; not decoded",
                       fullPath.c_str(), width, height, Texture::kMaxPictureSide);
        SDL_RWclose(rw);
        return nullptr;
    }
    if (int64_t(width) * height > Texture::kMaxPicturePixels) {
        error = format("picture '%s' claims %u x %u pixels, more than %lld in all; not decoded",
                       fullPath.c_str(), width, height, static_cast<long long>(Texture::kMaxPicturePixels));
        SDL_RWclose(rw);
        return nullptr;
    }
    return rw;
}

} // namespace

Texture::Texture() {
    std::lock_guard lock(liveMutex());
    liveTextures().insert(this);
}

Texture::~Texture() {
    {
        std::lock_guard lock(liveMutex());
        liveTextures().erase(this);
    }
    if (device_) {
        // Draws of it the renderer still keeps go to the device first.
        if (Renderer* renderer = Renderer::current()) {
            renderer->flush();
        }
        SDL_DestroyTexture(device_);
    }
}

// SDL destroys a renderer's textures along with it, so this must run while the renderer still
// exists. Clearing device_ keeps the destructors from destroying the same handles again.
void Texture::releaseAllDeviceTextures() {
    std::lock_guard lock(liveMutex());
    for (Texture* t : liveTextures()) {
        if (t->device_) {
            SDL_DestroyTexture(t->device_);
            t->device_ = nullptr;
        }
    }
}

size_t Texture::liveCount() {
    std::lock_guard lock(liveMutex());
    return liveTextures().size();
}

std::shared_ptr<Texture> Texture::loadFromFile(const std::string& fullPath, std::string& error) {
    SDL_Surface* surface = decodeFile(fullPath, error);
    if (!surface) {
        return nullptr;
    }
    auto texture = createFromSurface(surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        error = "cannot convert picture '" + fullPath + "': " + SDL_GetError();
    }
    return texture;
}

// Uses the decoder matching the recognised header. The stream is closed on success and failure
// alike, and the caller must free the returned surface.
SDL_Surface* Texture::decodeFile(const std::string& fullPath, std::string& error) {
    bool png = false;
    uint32_t width = 0, height = 0;
    SDL_RWops* rw = openPicture(fullPath, error, png, width, height);
    if (!rw) {
        return nullptr;
    }
    SDL_Surface* surface = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        error = "cannot load picture '" + fullPath + "': " + IMG_GetError();
    }
    return surface;
}

// Reads only the header; deferredFile_ marks the texture as waiting for its pixels. A file that
// passes here can still fail to decode later, and then shows nothing.
std::shared_ptr<Texture> Texture::openFromFile(const std::string& fullPath, std::string& error) {
    bool png = false;
    uint32_t width = 0, height = 0;
    SDL_RWops* rw = openPicture(fullPath, error, png, width, height);
    if (!rw) {
        return nullptr;
    }
    SDL_RWclose(rw);
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = int(width);
    texture->height_ = int(height);
    texture->deferredFile_ = fullPath;
    return texture;
}

void Texture::decodeDeferred() {
    // The name is taken out before the attempt, whatever its outcome, so a failed picture no
    // longer counts as waiting for its pixels.
    const std::string file = std::exchange(deferredFile_, {});
    std::string error;
    SDL_Surface* surface = decodeFile(file, error);
    // upload reads rows of width_ * 4 bytes, and width_ came from the header. Had the header said
    // 100 and the decoder given 50, it would read 400 bytes a row from rows of 200, so a mismatch
    // is refused.
    if (surface && (surface->w != width_ || surface->h != height_)) {
        error = format("picture '%s' decodes to %d x %d pixels, its header claims %d x %d", file.c_str(),
                       surface->w, surface->h, width_, height_);
    } else if (surface && !takePixels(surface)) {
        error = "cannot convert picture '" + file + "': " + SDL_GetError();
    } else if (surface) {
        error.clear();
    }
    SDL_FreeSurface(surface);
    if (!error.empty()) {
        Log::warning(format("%s; showing nothing", error.c_str()));
        pending_.clear();
        opaqueRuns_.clear();
        transparentShare_ = 1.0f;
        visible_ = Rect();
    }
}

Rect Texture::opaqueBounds() const {
    const Texture& t = decoded();
    if (!t.opaqueKnown_) {
        // The rows from y0 down while the runs still overlap: the largest such rectangle.
        const int rows = int(t.opaqueRuns_.size() / 2);
        const uint16_t* run = t.opaqueRuns_.data();
        int64_t best = 0;
        for (int y0 = 0; y0 < rows; ++y0) {
            int x0 = run[y0 * 2], x1 = run[y0 * 2 + 1];
            // Goes on only while the current width, carried down to the last row, could still beat
            // the best. With runs [0, 4), [1, 5) and [1, 3), starting at row 0 gives 4 * 1, 3 * 2,
            // then 2 * 3 texels; a tie does not replace the best, so the answer is x 1, y 0, 3
            // wide, 2 high.
            for (int y1 = y0; y1 < rows && int64_t(x1 - x0) * (rows - y0) > best; ++y1) {
                x0 = std::max(x0, int(run[y1 * 2])), x1 = std::min(x1, int(run[y1 * 2 + 1]));
                if (int64_t(x1 - x0) * (y1 + 1 - y0) > best) {
                    best = int64_t(x1 - x0) * (y1 + 1 - y0);
                    t.opaqueTexels_ = Rect(float(x0), float(y0), float(x1 - x0), float(y1 + 1 - y0));
                }
            }
        }
        t.opaqueRuns_.clear();
        t.opaqueRuns_.shrink_to_fit();
        t.opaqueKnown_ = true;
    }
    // The cached rectangle stays in texels and is scaled on the way out, so a later setScale does
    // not spoil it: 64 x 32 texels at scale 2 are 32 x 16 points.
    const float s = float(scale_);
    const Rect& r = t.opaqueTexels_;
    return Rect(r.origin.x / s, r.origin.y / s, r.size.width / s, r.size.height / s);
}

bool Texture::takePixelsOf(Texture& from) {
    // This texture must still be waiting for its pixels, and `from` must hold some of the same
    // size, in memory or on the device.
    if (deferredFile_.empty() || from.isTarget_ || from.width_ != width_ || from.height_ != height_ ||
        (from.pending_.empty() && !from.device_)) {
        return false;
    }
    // Ends the wait, so the file is not decoded here as well. `from` gives up its pixels and its
    // device handle, leaving one owner to destroy the handle.
    deferredFile_.clear();
    pending_ = std::move(from.pending_);
    device_ = std::exchange(from.device_, nullptr);
    opaque_ = from.opaque_;
    opaqueRuns_ = std::move(from.opaqueRuns_);
    opaqueKnown_ = from.opaqueKnown_;
    opaqueTexels_ = from.opaqueTexels_;
    transparentShare_ = from.transparentShare_;
    visibleTransparentShare_ = from.visibleTransparentShare_;
    visible_ = from.visible_;
    if (!device_ && Renderer::current() && Renderer::onRendererThread()) {
        upload();
    }
    return true;
}

bool Texture::setScale(int scale) {
    // Both sides must divide evenly so that sizes in points stay whole: 200 x 100 at scale 2 is
    // 100 x 50, while 201 x 100 is refused and keeps the old scale.
    if (scale < 1 || width_ % scale != 0 || height_ % scale != 0) {
        return false;
    }
    scale_ = scale;
    return true;
}

std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    if (!texture->takePixels(surface)) {
        return nullptr;
    }
    return texture;
}

bool Texture::takePixels(SDL_Surface* surface) {
    pending_ = premultipliedPixels(surface);
    if (pending_.empty() && surface->w > 0 && surface->h > 0) {
        return false;
    }
    size_t clear = 0, solid = 0;
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    // Runs are noted in 16 bits; a wider surface (never a picture file) claims no opaque part.
    const bool noteRuns = surface->w <= 0xFFFF;
    opaqueRuns_.assign(noteRuns ? size_t(surface->h) * 2 : 0, 0);
    opaqueKnown_ = !noteRuns;
    opaqueTexels_ = Rect();
    for (int y = 0; y < surface->h; ++y) {
        const uint8_t* row = pending_.data() + size_t(y) * size_t(surface->w) * 4;
        int runStart = 0;
        for (int x = 0; x < surface->w; ++x) {
            const uint8_t a = row[size_t(x) * 4 + 3];
            clear += a == 0;
            solid += a == 255;
            if (a != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
            // The row's longest opaque run is kept as [start, end): with alpha 255 at x = 1, 4, 5
            // and 6, the run [1, 2) is replaced by [4, 7). Of equally long runs the first stays.
            if (a != 255) {
                runStart = x + 1;
            } else if (noteRuns &&
                       x + 1 - runStart > opaqueRuns_[size_t(y) * 2 + 1] - opaqueRuns_[size_t(y) * 2]) {
                opaqueRuns_[size_t(y) * 2] = uint16_t(runStart);
                opaqueRuns_[size_t(y) * 2 + 1] = uint16_t(x + 1);
            }
        }
    }
    // The bounds are inclusive, hence the + 1: columns 2 to 5 are 4 wide. With no visible texel,
    // right is still -1.
    visible_ =
        right < 0 ? Rect() : Rect(float(left), float(top), float(right - left + 1), float(bottom - top + 1));
    const size_t texels = pending_.size() / 4;
    opaque_ = texels > 0 && solid == texels;
    if (noteRuns && (opaque_ || solid == 0)) {
        // Nothing to work out: the whole picture, or nothing.
        opaqueRuns_.clear();
        opaqueRuns_.shrink_to_fit();
        opaqueKnown_ = true;
        opaqueTexels_ = opaque_ ? Rect(0, 0, float(surface->w), float(surface->h)) : Rect();
    }
    transparentShare_ = texels > 0 ? float(double(clear) / double(texels)) : 0.0f;
    const double inside = double(visible_.size.width) * double(visible_.size.height);
    // Texels outside the visible rectangle are all clear, so their number is taken off first. For
    // 100 texels, 85 of them clear, and a 4 x 5 visible part, 85 - 80 = 5 lie inside: a share of
    // 0.25, against 0.85 for the whole.
    visibleTransparentShare_ =
        inside > 0 ? float((double(clear) - (double(texels) - inside)) / inside) : 0.0f;
    // Off the renderer's thread the pixels wait for the first draw.
    if (Renderer::current() && Renderer::onRendererThread()) {
        // Must come after the measurements above, because upload empties pending_.
        upload();
    }
    return true;
}

std::shared_ptr<Texture> Texture::createFromRGBA(int width, int height, const uint8_t* rgba) {
    // The surface borrows the caller's bytes and they are only read, so the const_cast just
    // satisfies SDL's signature. takePixels makes its own copy, and `rgba` need not outlive the
    // call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    auto texture = createFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::createTarget(int width, int height) {
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        return nullptr;
    }
    SDL_Texture* device = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!device) {
        Log::warning(format("cannot make a %d x %d canvas: %s", width, height, SDL_GetError()));
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->isTarget_ = true;
    // What will be drawn into the canvas is not known here, so all of it counts as visible.
    texture->visible_ = Rect(0, 0, float(width), float(height));
    texture->device_ = device;
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    // A new target texture holds whatever the driver gives it.
    renderer->pushTarget(*texture);
    renderer->clearSurface({0, 0, 0, 0});
    renderer->popTarget();
    return texture;
}

bool Texture::upload() {
    Renderer* renderer = Renderer::current();
    if (!renderer || pending_.empty()) {
        return false;
    }
    SDL_Texture* device = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!device) {
        Log::warning(format("cannot upload picture '%s': %s", path_.c_str(), SDL_GetError()));
        // Dropping the pixels stops deviceTexture from trying the upload, and warning, again at
        // each draw.
        pending_.clear();
        return false;
    }
    SDL_UpdateTexture(device, nullptr, pending_.data(), width_ * 4);
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    device_ = device;
    pending_.clear();
    // clear() alone would keep the memory allocated, though the device now has its own copy.
    pending_.shrink_to_fit();
    return true;
}

// Null means there is nothing to draw, for instance after a failed decode or upload. decoded()
// comes first so that a deferred picture has its pixels before the check below.
SDL_Texture* Texture::deviceTexture() {
    decoded();
    if (!device_ && !pending_.empty()) {
        upload();
    }
    return device_;
}

} // namespace engine
