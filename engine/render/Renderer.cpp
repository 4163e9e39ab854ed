#include "engine/render/Renderer.h"

#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TransitionPainter.h"

#include <SDL.h>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
Renderer* gCurrent = nullptr;

// SDL's factor for a GL factor value; false for a value that names no factor.
bool sdlFactor(unsigned gl, SDL_BlendFactor& out) {
    switch (gl) {
    case gl::ZERO:
        out = SDL_BLENDFACTOR_ZERO;
        return true;
    case gl::ONE:
        out = SDL_BLENDFACTOR_ONE;
        return true;
    case gl::SRC_COLOR:
        out = SDL_BLENDFACTOR_SRC_COLOR;
        return true;
    case gl::ONE_MINUS_SRC_COLOR:
        out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        return true;
    case gl::SRC_ALPHA:
        out = SDL_BLENDFACTOR_SRC_ALPHA;
        return true;
    case gl::ONE_MINUS_SRC_ALPHA:
        out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        return true;
    case gl::DST_ALPHA:
        out = SDL_BLENDFACTOR_DST_ALPHA;
        return true;
    case gl::ONE_MINUS_DST_ALPHA:
        out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        return true;
    case gl::DST_COLOR:
        out = SDL_BLENDFACTOR_DST_COLOR;
        return true;
    case gl::ONE_MINUS_DST_COLOR:
        out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        return true;
    default:
        return false;
    }
}

uint8_t unit(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), previous_(gCurrent) {
    assert(renderer_);
    gCurrent = this;
    // Whoever draws the stage (the app, tests, scripted runs) gets the transitions drawn.
    TransitionPainter::install();
    Surface window;
    surfaces_.push_back(window);
    bindSurface(surfaces_.back());
}

Renderer::~Renderer() {
    // Device textures die with the SDL renderer; forget them while it still exists.
    Texture::releaseAllDeviceTextures();
    if (gCurrent == this) {
        gCurrent = previous_;
    }
}

Renderer* Renderer::current() {
    return gCurrent;
}

void Renderer::windowViewportSize(int& w, int& h) const {
    // The window's drawing area: all of it, or the letterbox a resized window shows the frame in.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    w = viewport.w;
    h = viewport.h;
}

Size Renderer::windowPixelSize() const {
    int w = 0, h = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    windowViewportSize(w, h);
    SDL_SetRenderTarget(renderer_, target);
    return {float(w), float(h)};
}

void Renderer::beginFrame(Color4F clearColour) {
    assert(surfaces_.size() == 1 && "a canvas was left open across frames");
    surfaces_.resize(1);
    surfaces_[0].clips.clear();
    bindSurface(surfaces_[0]);
    clearSurface(clearColour);
}

void Renderer::present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::bindSurface(Surface& s) {
    if (!s.target) {
        SDL_SetRenderTarget(renderer_, nullptr);
        int w = 0, h = 0;
        windowViewportSize(w, h);
        s.pixelWidth = w;
        s.pixelHeight = h;
        s.points = Director::get().getWinSize();
    } else {
        SDL_SetRenderTarget(renderer_, s.target->deviceTexture());
        s.pixelWidth = s.target->width();
        s.pixelHeight = s.target->height();
        s.points = s.target->size();
    }
    applyClip();
}

Size Renderer::surfaceSize() const {
    return surface().points;
}

void Renderer::applyClip() {
    const Surface& s = surface();
    if (s.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = s.clips.back();
    SDL_Rect r{int(std::lround(c.origin.x)), int(std::lround(c.origin.y)), int(std::lround(c.size.width)),
               int(std::lround(c.size.height))};
    if (r.w <= 0 || r.h <= 0) {
        // SDL treats an empty clip as "no clip"; clip to one pixel off the surface instead.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::pushClip(const Rect& world) {
    Surface& s = surface();
    const float sx = s.points.width > 0 ? s.pixelWidth / s.points.width : 1;
    const float sy = s.points.height > 0 ? s.pixelHeight / s.points.height : 1;
    // y-up points to y-down pixels.
    float x0 = world.minX() * sx, x1 = world.maxX() * sx;
    float y0 = (s.points.height - world.maxY()) * sy, y1 = (s.points.height - world.minY()) * sy;
    if (!s.clips.empty()) {
        const Rect& below = s.clips.back();
        x0 = std::max(x0, below.minX());
        y0 = std::max(y0, below.minY());
        x1 = std::min(x1, below.maxX());
        y1 = std::min(y1, below.maxY());
    }
    s.clips.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
    applyClip();
}

void Renderer::popClip() {
    assert(!surface().clips.empty() && "popClip without pushClip");
    if (!surface().clips.empty()) {
        surface().clips.pop_back();
    }
    applyClip();
}

void Renderer::pushTarget(Texture& target) {
    assert(target.isRenderTarget());
    Surface s;
    s.target = &target;
    surfaces_.push_back(s);
    bindSurface(surfaces_.back());
}

void Renderer::popTarget() {
    assert(surfaces_.size() > 1 && "popTarget without pushTarget");
    if (surfaces_.size() > 1) {
        surfaces_.pop_back();
    }
    bindSurface(surfaces_.back());
}

void Renderer::clearSurface(Color4F c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Surfaces hold premultiplied colour.
    SDL_SetRenderDrawColor(renderer_, unit(c.r * c.a), unit(c.g * c.a), unit(c.b * c.a), unit(c.a));
    SDL_RenderClear(renderer_);
    applyClip();
}

std::vector<uint8_t> Renderer::readPixels() {
    const Surface& s = surface();
    std::vector<uint8_t> pixels(size_t(s.pixelWidth) * size_t(s.pixelHeight) * 4);
    if (pixels.empty()) {
        return pixels;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), s.pixelWidth * 4);
    applyClip();
    if (rc != 0) {
        Log::warning(format("cannot read pixels back: %s", SDL_GetError()));
        pixels.clear();
    }
    return pixels;
}

Color4B Renderer::readPixel(Vec2 point) {
    const Surface& s = surface();
    const float sx = s.points.width > 0 ? s.pixelWidth / s.points.width : 1;
    const float sy = s.points.height > 0 ? s.pixelHeight / s.points.height : 1;
    const SDL_Rect r{std::clamp(int(point.x * sx), 0, std::max(0, s.pixelWidth - 1)),
                     std::clamp(int((s.points.height - point.y) * sy), 0, std::max(0, s.pixelHeight - 1)), 1,
                     1};
    uint8_t p[4] = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
    applyClip();
    return {p[0], p[1], p[2], p[3]};
}

Color4B Renderer::vertexColour(Color3B tint, int opacity) {
    const unsigned a = unsigned(std::clamp(opacity, 0, 255));
    return {uint8_t((tint.r * a + 127) / 255), uint8_t((tint.g * a + 127) / 255),
            uint8_t((tint.b * a + 127) / 255), uint8_t(a)};
}

Color4B Renderer::vertexColour(Color4F c, int opacity) {
    const float a = std::clamp(c.a, 0.0f, 1.0f) * float(std::clamp(opacity, 0, 255)) / 255.0f;
    return {unit(c.r * a), unit(c.g * a), unit(c.b * a), unit(a)};
}

bool Renderer::applyBlend(SDL_Texture* texture, BlendPair pair) {
    if (std::find(refused_.begin(), refused_.end(), pair) != refused_.end()) {
        return false;
    }
    SDL_BlendFactor src, dst;
    bool ok = sdlFactor(pair.src, src) && sdlFactor(pair.dst, dst);
    if (ok) {
        const SDL_BlendMode mode =
            SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
        ok = (texture ? SDL_SetTextureBlendMode(texture, mode)
                      : SDL_SetRenderDrawBlendMode(renderer_, mode)) == 0;
    }
    if (!ok) {
        // Never drawn another way: a wrong blend would show a plausible but wrong picture.
        refused_.push_back(pair);
        Log::error(format("blend pair (%s) is not supported by this renderer; such draws are skipped",
                          pair.describe().c_str()));
    }
    return ok;
}

bool Renderer::isSupported(BlendPair pair) {
    if (std::find(refused_.begin(), refused_.end(), pair) != refused_.end()) {
        return false;
    }
    SDL_BlendFactor src, dst;
    if (!sdlFactor(pair.src, src) || !sdlFactor(pair.dst, dst)) {
        return false;
    }
    const SDL_BlendMode mode =
        SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
    SDL_BlendMode saved;
    SDL_GetRenderDrawBlendMode(renderer_, &saved);
    const bool ok = SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, saved);
    return ok;
}

bool Renderer::drawTriangles(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendPair pair) {
    if (vertexCount <= 0) {
        return true;
    }
    SDL_Texture* device = nullptr;
    if (texture) {
        device = texture->deviceTexture();
        if (!device) {
            return false;
        }
    }
    if (!applyBlend(device, pair)) {
        ++stats_.refusedDraws;
        return false;
    }
    const Surface& s = surface();
    const float sx = s.points.width > 0 ? s.pixelWidth / s.points.width : 1;
    const float sy = s.points.height > 0 ? s.pixelHeight / s.points.height : 1;
    const float h = s.points.height;
    xy_.resize(size_t(vertexCount) * 2);
    uvs_.resize(size_t(vertexCount) * 2);
    colours_.resize(size_t(vertexCount) * 4);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        // The one place where y-up points become y-down device pixels.
        xy_[size_t(i) * 2] = v.position.x * sx;
        xy_[size_t(i) * 2 + 1] = (h - v.position.y) * sy;
        uvs_[size_t(i) * 2] = v.uv.x;
        uvs_[size_t(i) * 2 + 1] = v.uv.y;
        colours_[size_t(i) * 4] = v.color.r;
        colours_[size_t(i) * 4 + 1] = v.color.g;
        colours_[size_t(i) * 4 + 2] = v.color.b;
        colours_[size_t(i) * 4 + 3] = v.color.a;
    }
    if (device) {
        SDL_SetTextureColorMod(device, 255, 255, 255);
        SDL_SetTextureAlphaMod(device, 255);
    }
    const int rc = SDL_RenderGeometryRaw(renderer_, device, xy_.data(), 2 * sizeof(float),
                                         reinterpret_cast<const SDL_Color*>(colours_.data()), 4, uvs_.data(),
                                         2 * sizeof(float), vertexCount, indices, indexCount, sizeof(int));
    if (rc != 0) {
        Log::warning(format("drawing failed: %s", SDL_GetError()));
        return false;
    }
    ++stats_.drawCalls;
    stats_.triangles += uint64_t(indices ? indexCount : vertexCount) / 3;
    return true;
}

bool Renderer::drawQuad(Texture* texture, const AffineTransform& world, const Rect& local, const Rect& uv,
                        Color4B colour, BlendPair pair) {
    const float u0 = uv.origin.x, v0 = uv.origin.y;
    const float u1 = u0 + uv.size.width, v1 = v0 + uv.size.height;
    // uv origin is the picture's top-left, so the quad's top edge takes v0.
    const Vertex2D quad[4] = {
        {world.apply({local.minX(), local.minY()}), colour, {u0, v1}},
        {world.apply({local.maxX(), local.minY()}), colour, {u1, v1}},
        {world.apply({local.maxX(), local.maxY()}), colour, {u1, v0}},
        {world.apply({local.minX(), local.maxY()}), colour, {u0, v0}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    return drawTriangles(texture, quad, 4, kIndices, 6, pair);
}

} // namespace engine
