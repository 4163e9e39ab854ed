/*
 * Draws nodes into a texture and writes that texture out as a picture file. begin puts the texture
 * on the renderer's stack of surfaces and end takes it off, with depth_ counting the pairs still
 * open; the node and scene draws open a pair of their own when none is. Saving runs from
 * saveToFile through saveToPath: the pixels are read back, encoded in memory and written in one
 * go, and the outcome reaches the callback through the Director.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>

namespace engine {

RenderTarget::RenderTarget(int width, int height, int scale)
    : width_(std::max(1, width)), height_(std::max(1, height)), scale_(std::max(1, scale)) {
    texture_ = Texture::createTarget(pixelWidth(), pixelHeight());
    if (!texture_) {
        Log::warning(format("no renderer for a %d x %d canvas; it stays empty", pixelWidth(), pixelHeight()));
    } else {
        texture_->setScale(scale_); // the texel sides are multiples of the scale
    }
    auto sprite = Sprite::createWithTexture(texture_);
    // The sprite keeps the canvas size even without a device, so layouts stay the same.
    sprite->setContentSize({float(width_), float(height_)});
    // Taken before the move below empties `sprite`; the node holds it as a child from then on and
    // sprite_ merely points to it.
    sprite_ = sprite.get();
    addChild(std::move(sprite));
}

RenderTarget::~RenderTarget() = default;

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height, int scale) {
    return std::make_shared<RenderTarget>(width, height, scale);
}

void RenderTarget::begin() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_) {
        return;
    }
    renderer->pushTarget(*texture_);
    // Counted only once the push has happened, so an end that follows a begin without effect
    // leaves the renderer's stack alone.
    ++depth_;
}

void RenderTarget::beginWithClear(Color4F colour) {
    begin();
    if (depth_ > 0) {
        Renderer::current()->clearSurface(colour);
    }
}

// Pops whatever surface is on top, so pairs on different canvases must close in the reverse order
// of their opening, under the renderer that was current at begin.
void RenderTarget::end() {
    if (depth_ == 0) {
        return;
    }
    --depth_;
    Renderer::current()->popTarget();
}

void RenderTarget::clear(Color4F colour) {
    beginWithClear(colour);
    end();
}

void RenderTarget::drawNode(Node& node) {
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_) {
        return;
    }
    // Drawing outside begin/end still lands in this canvas.
    const bool wrap = depth_ == 0;
    if (wrap) {
        begin();
    }
    node.visit(*renderer, AffineTransform::identity());
    if (wrap) {
        end();
    }
}

void RenderTarget::drawRunningScene() {
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_) {
        return;
    }
    const bool wrap = depth_ == 0;
    if (wrap) {
        begin();
    }
    Director::get().drawStage(*renderer);
    if (wrap) {
        end();
    }
}

std::vector<uint8_t> RenderTarget::readPixels() const {
    Renderer* renderer = Renderer::current();
    if (!renderer || !texture_) {
        return {};
    }
    // Pushed directly and not through begin, because depth_ cannot change in a const method; the
    // pop binds the surface below again.
    renderer->pushTarget(*texture_);
    auto pixels = renderer->readPixels();
    renderer->popTarget();
    return pixels;
}

void RenderTarget::saveToFile(const std::string& fileName, ImageFormat format, SaveCallback callback) {
    // A plain name only: the file lands in the writable directory and nowhere else.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos ||
        fileName.find('\0') != std::string::npos) {
        Log::warning(engine::format("cannot save canvas as '%s': not a plain file name", fileName.c_str()));
        // A refused name is answered through the Director too, with the bare name, since no full
        // path was made.
        if (callback) {
            Director::get().runOnMainThread(
                [callback = std::move(callback), fileName] { callback(false, fileName); });
        }
        return;
    }
    std::string dir = FileService::shared().writableDirectory();
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    saveToPath(dir + fileName, format, std::move(callback));
}

namespace {
// Encodes premultiplied RGBA as the file format wants it; "" or the reason it failed.
std::string writeImage(std::vector<uint8_t>& pixels, int w, int h, const std::string& path,
                       RenderTarget::ImageFormat format) {
    // saveToPath takes an empty string for success, so a failure has to return some text to be
    // noticed.
    if (pixels.empty()) {
        return "the canvas could not be read back";
    }
    if (format == RenderTarget::ImageFormat::PNG) {
        // PNG stores straight alpha.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned a = pixels[i + 3];
            // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64)
            // / 128 = 128. Alpha 0 would divide by zero and alpha 255 changes nothing, so both are
            // passed over; the cap holds a colour greater than its alpha at 255.
            for (size_t c = 0; c < 3 && a > 0 && a < 255; ++c) {
                pixels[i + c] = uint8_t(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
            }
        }
    }
    // The surface borrows the buffer without copying it, so `pixels` has to outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return SDL_GetError();
    }
    // Encoded in memory and written whole, so a full disk or a planted link never leaves a
    // truncated picture behind under the real name.
    std::string bytes;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) {
        SDL_FreeSurface(surface);
        return SDL_GetError();
    }
    // The callbacks are plain C function pointers and can capture nothing, so the string travels
    // in the stream's own data field.
    sink->hidden.unknown.data1 = &bytes;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts in objects, not bytes; anything less than `count` would read as a short
        // write.
        return count;
    };
    // The sink can only be appended to: size and seek answer -1 for unsupported, and read gives
    // nothing.
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    // The argument 1 hands the sink over to be closed, which frees it, so it must not be touched
    // after this call.
    const int rc = format == RenderTarget::ImageFormat::PNG ? IMG_SavePNG_RW(surface, sink, 1)
                                                            : IMG_SaveJPG_RW(surface, sink, 1, 90);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        return IMG_GetError();
    }
    std::string error;
    std::error_code ec;
    if (!FileService::writeFileWhole(path, bytes, true, error, ec)) {
        return error;
    }
    return {};
}
} // namespace

void RenderTarget::saveToPath(const std::string& fullPath, ImageFormat format, SaveCallback callback) {
    auto pixels = readPixels();
    const std::string failure = writeImage(pixels, pixelWidth(), pixelHeight(), fullPath, format);
    const bool ok = failure.empty();
    if (!ok) {
        Log::warning(engine::format("cannot save canvas to '%s': %s", fullPath.c_str(), failure.c_str()));
    }
    if (callback) {
        // Always at a later frame, so callers see the same order whether the write was quick or not.
        Director::get().runOnMainThread(
            [callback = std::move(callback), ok, fullPath] { callback(ok, fullPath); });
    }
}

} // namespace engine
