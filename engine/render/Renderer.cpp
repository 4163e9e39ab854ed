/*
 * Collects triangles into batches, leaves out what later opaque rectangles hide, and merges
 * neighbours of equal state into single SDL calls. surfaces_ is a stack with the window at the
 * bottom and the canvas being drawn on top, each with its own clips and batch. drawQuad finds a
 * picture's visible and opaque parts for drawTriangles, which converts to device pixels and
 * appends a Pending draw. Draws wait there until flushSurface, so reading, clearing, leaving a
 * canvas and presenting all flush first. A frame runs beginFrame, the draws, then present.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TransitionPainter.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// The renderer made last; each keeps the one before it in previous_ and hands back to it when
// destroyed.
Renderer* gCurrent = nullptr;

// SDL's factor for a GL factor value; false for a value that names no factor.
bool sdlFactor(unsigned gl, SDL_BlendFactor& out) {
    // For a value outside this list `out` stays untouched, so a caller must check the result or
    // set a default beforehand.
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
    // Rounds to nearest: 0.5 becomes 127.5 and so 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// With a source alpha of 1 the pair writes the source alone, whatever lies below.
bool replacesWhenOpaque(BlendPair pair) {
    // Judged at source alpha 1, where ONE_MINUS_SRC_ALPHA is 0 and drops the destination just as
    // ZERO does. A source factor read from the destination would make the result depend on what
    // lies below, so those four rule the pair out.
    const bool srcIgnoresDst = pair.src != gl::DST_ALPHA && pair.src != gl::ONE_MINUS_DST_ALPHA &&
                               pair.src != gl::DST_COLOR && pair.src != gl::ONE_MINUS_DST_COLOR;
    return srcIgnoresDst && (pair.dst == gl::ZERO || pair.dst == gl::ONE_MINUS_SRC_ALPHA);
}

// A fully transparent source (premultiplied: all zero) leaves the destination as it was.
bool keepsDstUnderClear(BlendPair pair) {
    // A source of all zeros adds nothing whatever its own factor, so only the destination factor
    // matters, and each of these three is then 1.
    return pair.dst == gl::ONE || pair.dst == gl::ONE_MINUS_SRC_ALPHA || pair.dst == gl::ONE_MINUS_SRC_COLOR;
}

// Where the texture coordinates t0..t1 lie along a side of a quad whose coordinates start at
// `origin` and run `extent` (negative for a flip): 0..1 from the side's start, clamped.
std::pair<float, float> along(float t0, float t1, float origin, float extent) {
    // `extent` must not be 0; drawQuad checks that. A flipped side with origin 1 and extent -1
    // turns 0.25..0.75 into a = 0.75 and b = 0.25, which min and max put back in order.
    const float a = (t0 - origin) / extent, b = (t1 - origin) / extent;
    return {std::clamp(std::min(a, b), 0.0f, 1.0f), std::clamp(std::max(a, b), 0.0f, 1.0f)};
}

// The bounding box, in points, of the part [fx0, fx1] x [fy0, fy1] of the quad `local` (fractions
// from its minX and minY) under `world`.
Rect quadPart(const AffineTransform& world, const Rect& local, float fx0, float fy0, float fx1, float fy1) {
    // Under a rotation the box is larger than the part itself. That does no harm to a visible
    // part, which may be too wide but not too narrow; an opaque part is used only once
    // drawTriangles has found the quad axis-aligned, where the box is exact.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Vec2 corner : {Vec2{fx0, fy0}, Vec2{fx1, fy0}, Vec2{fx1, fy1}, Vec2{fx0, fy1}}) {
        const Vec2 p = world.apply(
            {local.minX() + corner.x * local.size.width, local.minY() + corner.y * local.size.height});
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// A hole pays the calls it costs when it saves at least this share of the surface.
constexpr double kWorthAHole = 0.05;

// Trimming to the visible part splits a run of draws into calls; it pays below this share.
constexpr float kWorthTrimming = 0.9f;

// Area of the triangle (a, b, c) inside the box [x0, x1] x [y0, y1].
double clippedArea(const float* a, const float* b, const float* c, float x0, float y0, float x1, float y1) {
    // Cuts the triangle by one side of the box after another, reading one buffer and writing the
    // other. Each cut by a straight side adds at most one corner to a convex shape, so 3 corners
    // grow to 7 at most and 16 places are enough.
    float poly[2][16][2];
    int n = 3;
    poly[0][0][0] = a[0], poly[0][0][1] = a[1];
    poly[0][1][0] = b[0], poly[0][1][1] = b[1];
    poly[0][2][0] = c[0], poly[0][2][1] = c[1];
    int cur = 0;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        const int axis = edge % 2;
        // The sides go in the order left, top, right, bottom in y-down pixels: even ones test x,
        // odd ones y, and the first two keep what lies above their bound.
        const float bound = edge == 0 ? x0 : edge == 1 ? y0 : edge == 2 ? x1 : y1;
        const bool keepAbove = edge < 2;
        const auto inside = [&](const float* p) { return keepAbove ? p[axis] >= bound : p[axis] <= bound; };
        int m = 0;
        for (int i = 0; i < n && m < 15; ++i) {
            const float* p = poly[cur][i];
            const float* q = poly[cur][(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) {
                poly[1 - cur][m][0] = p[0], poly[1 - cur][m][1] = p[1], ++m;
            }
            if (pin != qin) {
                // p and q lie on different sides of the bound, so their coordinates differ and the
                // division cannot be by zero.
                const float t = (bound - p[axis]) / (q[axis] - p[axis]);
                poly[1 - cur][m][0] = p[0] + t * (q[0] - p[0]);
                poly[1 - cur][m][1] = p[1] + t * (q[1] - p[1]);
                ++m;
            }
        }
        n = m;
        cur = 1 - cur;
    }
    // The shoelace sum, whose sign depends on the winding, hence the abs. The triangle (0,0),
    // (4,0), (0,4) in the box 0..2 x 0..2 is cut to a square, sums to 8 and gives 4.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const float* p = poly[cur][i];
        const float* q = poly[cur][(i + 1) % n];
        area += double(p[0]) * q[1] - double(q[0]) * p[1];
    }
    return std::abs(area) / 2;
}

// The device's fences, from the GL context the SDL renderer draws with.
struct FenceCalls {
    PFNGLFENCESYNCPROC fence = nullptr;
    PFNGLCLIENTWAITSYNCPROC wait = nullptr;
    PFNGLDELETESYNCPROC remove = nullptr;
    void(APIENTRY* finish)() = nullptr;
    bool loaded = false;
};
FenceCalls& fenceCalls() {
    static FenceCalls calls;
    // Looked up once, and only when a context is current; a call that comes too early leaves
    // `loaded` false so that a later one tries again. Until then the pointers are null and callers
    // must test them.
    if (!calls.loaded && SDL_GL_GetCurrentContext()) {
        calls.loaded = true;
        calls.fence = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
        calls.wait = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
        calls.remove = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
        calls.finish = reinterpret_cast<void(APIENTRY*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    return calls;
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), previous_(gCurrent) {
    assert(renderer_);
    gCurrent = this;
    // Kept so that onRendererThread can tell the thread the renderer was made on from others.
    thread_ = SDL_ThreadID();
    // Whoever draws the stage (the app, tests, scripted runs) gets the transitions drawn.
    TransitionPainter::install();
    // A scene change leaves the pictures of the scene before in the cache; those no node shows
    // any more go (the next scene that wants one decodes it again).
    Director::get().setSceneChangeCleanup([] { TextureCache::shared().removeUnused(); });
    // The bottom surface has no target, which is how bindSurface knows the window. It stays for
    // the renderer's whole life, so surfaces_.back() always has something to return.
    Surface window;
    surfaces_.push_back(window);
    bindSurface(surfaces_.back());
}

Renderer::~Renderer() {
    // Draws still waiting are dropped here, not drawn.
    surfaces_.clear();
    FenceCalls& calls = fenceCalls();
    // Needs the GL context the fences were made in, so the SDL renderer has to outlive this
    // object; RenderWindow's destructor resets this one first for that reason.
    for (void*& f : fences_) {
        if (f && calls.remove) {
            calls.remove(static_cast<GLsync>(f));
        }
        f = nullptr;
    }
    // Device textures die with the SDL renderer; forget them while it still exists.
    Texture::releaseAllDeviceTextures();
    // Only the current renderer hands back. previous_ is a plain pointer, so nested renderers
    // should be destroyed in the reverse order of their making.
    if (gCurrent == this) {
        gCurrent = previous_;
    }
}

Renderer* Renderer::current() {
    return gCurrent;
}

bool Renderer::onRendererThread() {
    // Also false when there is no renderer at all.
    return gCurrent && gCurrent->thread_ == SDL_ThreadID();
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
    // SDL keeps a viewport for each target, so the window has to be bound while its own is read.
    // The target is put back straight after, which keeps deviceTarget_ true without touching it.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    windowViewportSize(w, h);
    SDL_SetRenderTarget(renderer_, target);
    return {float(w), float(h)};
}

void Renderer::beginFrame(Color4F clearColour) {
    assert(surfaces_.size() == 1 && "a canvas was left open across frames");
    // Where asserts are compiled out, a canvas left open is dropped here along with its waiting
    // draws, and clips left on the window go too.
    surfaces_.resize(1);
    surfaces_[0].clips.clear();
    // Reads the viewport and the stage size anew, so a resized window or a moved letterbox takes
    // effect from this frame on.
    bindSurface(surfaces_[0]);
    clearSurface(clearColour);
    // Zeroed after the clear, because the clear flushes leftover draws and their calls would
    // otherwise count against this frame's budget in drawAroundHoles.
    frameCalls_ = 0;
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
    // A page hands its canvas to the browser when its frame callback returns, and the browser
    // paces the frames; a page may not wait on the device.
    return;
#endif
    // fences_[0] is the older of two frames under way and fences_[1] the newer. The first two
    // presents find fences_[0] empty and do not wait; the third waits for the first frame's fence,
    // which leaves the second and third with the device.
    FenceCalls& calls = fenceCalls();
    if (calls.fence && calls.wait && calls.remove) {
        // Wait for the frame before this one, so the device never holds more than two.
        if (fences_[0]) {
            // The flush bit makes sure the fence itself has been sent to the device. The wait is
            // given in nanoseconds and ends after one second, so a stuck device slows the frames
            // but does not hang the program here.
            calls.wait(static_cast<GLsync>(fences_[0]), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            calls.remove(static_cast<GLsync>(fences_[0]));
        }
        fences_[0] = fences_[1];
        fences_[1] = calls.fence(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    } else if (calls.finish) {
        // Without fences the whole of the device's work is waited for, which is stricter but also
        // bounds the frames under way.
        calls.finish();
    }
}

void Renderer::setDeviceTarget(SDL_Texture* target) {
    // SDL is asked as well as deviceTarget_, because the target can be changed behind this class:
    // RenderWindow::beginLetterboxedFrame sets it directly.
    if (target != deviceTarget_ || SDL_GetRenderTarget(renderer_) != target) {
        SDL_SetRenderTarget(renderer_, target);
        deviceTarget_ = target;
    }
}

void Renderer::bindSurface(Surface& s) {
    if (!s.target) {
        // The target is set before the viewport is read, since windowViewportSize gives the size
        // belonging to whatever target is bound.
        setDeviceTarget(nullptr);
        int w = 0, h = 0;
        windowViewportSize(w, h);
        s.pixelWidth = w;
        s.pixelHeight = h;
        s.points = Director::get().getWinSize();
    } else {
        // A canvas has two sizes, texels for the device and points for the nodes; their ratio is
        // the scale the clips and draws use.
        setDeviceTarget(s.target->deviceTexture());
        s.pixelWidth = s.target->pixelWidth();
        s.pixelHeight = s.target->pixelHeight();
        s.points = s.target->size();
    }
}

Size Renderer::surfaceSize() const {
    return surface().points;
}

bool Renderer::clipRect(PixelBox& box) const {
    const Surface& s = surface();
    if (s.clips.empty()) {
        // No clip: `box` is left as the caller had it. This differs from a clip of no area, which
        // gives an empty box and true, and so hides everything.
        return false;
    }
    const Rect& c = s.clips.back();
    // Clips are kept as fractions of pixels and rounded only here, so nested ones do not add up
    // rounding errors. The origin and the size are rounded apart: x = 10.4 with width 5.3 gives
    // the pixels 10 to 15, the end left out.
    const int x = int(std::lround(c.origin.x)), y = int(std::lround(c.origin.y));
    const int w = int(std::lround(c.size.width)), h = int(std::lround(c.size.height));
    box = w > 0 && h > 0 ? PixelBox{x, y, x + w, y + h} : PixelBox{};
    return true;
}

void Renderer::pushClip(const Rect& world) {
    Surface& s = surface();
    // A surface of no size in points falls back to a scale of 1, which avoids dividing by zero.
    const float sx = s.points.width > 0 ? s.pixelWidth / s.points.width : 1;
    const float sy = s.points.height > 0 ? s.pixelHeight / s.points.height : 1;
    // y-up points to y-down pixels.
    float x0 = world.minX() * sx, x1 = world.maxX() * sx;
    // The top edge comes from maxY because the axis turns over: on 480 points shown by 960 pixels,
    // y 100..200 becomes 560..760.
    float y0 = (s.points.height - world.maxY()) * sy, y1 = (s.points.height - world.minY()) * sy;
    // Cut by the clip below at once, so the last entry is the whole clip in force and popClip has
    // only to remove it.
    if (!s.clips.empty()) {
        const Rect& below = s.clips.back();
        x0 = std::max(x0, below.minX());
        y0 = std::max(y0, below.minY());
        x1 = std::min(x1, below.maxX());
        y1 = std::min(y1, below.maxY());
    }
    // Clips that do not meet would give negative sides; they are held at 0, and clipRect then
    // hides what is drawn.
    s.clips.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
}

void Renderer::popClip() {
    assert(!surface().clips.empty() && "popClip without pushClip");
    if (!surface().clips.empty()) {
        surface().clips.pop_back();
    }
}

void Renderer::pushTarget(Texture& target) {
    assert(target.isRenderTarget());
    // Draws kept below that show this canvas must see it as it is now.
    SDL_Texture* device = target.deviceTexture();
    for (Surface& below : surfaces_) {
        const auto& draws = below.batch.draws;
        if (std::any_of(draws.begin(), draws.end(), [&](const Pending& d) { return d.device == device; })) {
            flushSurface(below);
        }
    }
    Surface s;
    // A plain pointer: the texture has to live until the matching popTarget, which still draws
    // into it.
    s.target = &target;
    surfaces_.push_back(std::move(s));
    bindSurface(surfaces_.back());
}

void Renderer::popTarget() {
    assert(surfaces_.size() > 1 && "popTarget without pushTarget");
    if (surfaces_.size() > 1) {
        // The waiting draws live in the surface, so they have to reach the device before it is
        // removed.
        flushSurface(surfaces_.back());
        surfaces_.pop_back();
    }
    bindSurface(surfaces_.back());
}

void Renderer::clearSurface(Color4F c) {
    // Draws waiting from before the clear would otherwise be submitted after it and show on top.
    flushSurface(surface());
    // flushSurface returns at once for an empty batch, without binding anything, so the target is
    // set here in either case.
    setDeviceTarget(surface().target ? surface().target->deviceTexture() : nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Surfaces hold premultiplied colour.
    SDL_SetRenderDrawColor(renderer_, unit(c.r * c.a), unit(c.g * c.a), unit(c.b * c.a), unit(c.a));
    SDL_RenderClear(renderer_);
}

std::vector<uint8_t> Renderer::readPixels() {
    const Surface& s = surface();
    std::vector<uint8_t> pixels(size_t(s.pixelWidth) * size_t(s.pixelHeight) * 4);
    // A surface with no area gives an empty result, as a failed read does further down; callers
    // take empty for failure.
    if (pixels.empty()) {
        return pixels;
    }
    flushSurface(surface());
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), s.pixelWidth * 4);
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
    // Turns the point over to y-down and holds it to the surface, so a point outside reads the
    // nearest edge pixel. On 480 points shown by 960 pixels, (10, 470) reads the pixel (20, 20).
    const SDL_Rect r{std::clamp(int(point.x * sx), 0, std::max(0, s.pixelWidth - 1)),
                     std::clamp(int((s.points.height - point.y) * sy), 0, std::max(0, s.pixelHeight - 1)), 1,
                     1};
    // Transparent black is what a failed read returns.
    uint8_t p[4] = {0, 0, 0, 0};
    flushSurface(surface());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2], p[3]};
}

Color4B Renderer::vertexColour(Color3B tint, int opacity) {
    // Premultiplies in whole numbers, with 127 added to round to nearest: 200 at opacity 128 gives
    // (25600 + 127) / 255 = 100.
    const unsigned a = unsigned(std::clamp(opacity, 0, 255));
    return {uint8_t((tint.r * a + 127) / 255), uint8_t((tint.g * a + 127) / 255),
            uint8_t((tint.b * a + 127) / 255), uint8_t(a)};
}

Color4B Renderer::vertexColour(Color4F c, int opacity) {
    // The colour's own alpha and the opacity multiply first, and the channels are then
    // premultiplied by the product.
    const float a = std::clamp(c.a, 0.0f, 1.0f) * float(std::clamp(opacity, 0, 255)) / 255.0f;
    return {unit(c.r * a), unit(c.g * a), unit(c.b * a), unit(a)};
}

bool Renderer::applyBlend(SDL_Texture* texture, BlendPair pair) {
    // A refusal is remembered, so it is logged once and later draws with the pair fail without
    // asking SDL again.
    if (std::find(refused_.begin(), refused_.end(), pair) != refused_.end()) {
        return false;
    }
    SDL_BlendFactor src, dst;
    bool ok = sdlFactor(pair.src, src) && sdlFactor(pair.dst, dst);
    if (ok) {
        const SDL_BlendMode mode =
            SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
        // The mode belongs to the texture for a textured draw and to the renderer for a plain one.
        // blendUsable has tried the pair on the renderer alone, so a texture may still refuse it
        // here, when the draw is submitted.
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
    // Tries the pair by setting it as the draw blend mode, then restores the one before. Nothing
    // is logged or remembered, so asking has no effect on later draws.
    SDL_BlendMode saved;
    SDL_GetRenderDrawBlendMode(renderer_, &saved);
    const bool ok = SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, saved);
    return ok;
}

bool Renderer::blendUsable(BlendPair pair) {
    // Each pair is tried with SDL once; from then on one of the two lists answers. This happens
    // while draws are being collected, so that drawTriangles can report a refusal to its caller.
    if (std::find(accepted_.begin(), accepted_.end(), pair) != accepted_.end()) {
        return true;
    }
    if (std::find(refused_.begin(), refused_.end(), pair) != refused_.end()) {
        return false;
    }
    if (!isSupported(pair)) {
        // Never drawn another way: a wrong blend would show a plausible but wrong picture.
        refused_.push_back(pair);
        Log::error(format("blend pair (%s) is not supported by this renderer; such draws are skipped",
                          pair.describe().c_str()));
        return false;
    }
    accepted_.push_back(pair);
    return true;
}

bool Renderer::drawTriangles(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendPair pair) {
    // False means the draw could not be made, for want of a device texture or a usable blend pair.
    // A draw with nothing to show, here or further down, counts as done and gives true.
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
    if (!blendUsable(pair)) {
        ++stats_.refusedDraws;
        return false;
    }
    ++stats_.draws;
    Surface& s = surface();
    Batch& batch = s.batch;
    const float sx = s.points.width > 0 ? s.pixelWidth / s.points.width : 1;
    const float sy = s.points.height > 0 ? s.pixelHeight / s.points.height : 1;
    const float h = s.points.height;
    // The surface's draws share these arrays, and `base` is the number of vertices already there;
    // this draw's indices are shifted by it. The arrays grow before it is known whether the draw
    // shows anything, and are cut back if it does not.
    const size_t base = batch.xy.size() / 2;
    batch.xy.resize((base + size_t(vertexCount)) * 2);
    batch.uvs.resize((base + size_t(vertexCount)) * 2);
    batch.colours.resize((base + size_t(vertexCount)) * 4);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool solid = true, clear = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        const size_t k = base + size_t(i);
        // The one place where y-up points become y-down device pixels.
        const float x = v.position.x * sx, y = (h - v.position.y) * sy;
        batch.xy[k * 2] = x;
        batch.xy[k * 2 + 1] = y;
        batch.uvs[k * 2] = v.uv.x;
        batch.uvs[k * 2 + 1] = v.uv.y;
        batch.colours[k * 4] = v.color.r;
        batch.colours[k * 4 + 1] = v.color.g;
        batch.colours[k * 4 + 2] = v.color.b;
        batch.colours[k * 4 + 3] = v.color.a;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        // `solid` holds while each vertex is fully opaque, `clear` while each is all zero. The
        // first lets the draw hide earlier ones, the second lets it be left out.
        solid = solid && v.color.a == 255;
        clear = clear && v.color.r == 0 && v.color.g == 0 && v.color.b == 0 && v.color.a == 0;
    }
    Pending draw;
    draw.device = device;
    draw.pair = pair;
    draw.firstIndex = batch.indices.size();
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i < count; ++i) {
        const int index = indices ? indices[i] : i;
        if (index >= 0 && index < vertexCount) {
            batch.indices.push_back(int(base) + index);
        }
    }
    draw.indexCount = batch.indices.size() - draw.firstIndex;
    // A pixel is drawn when its centre lies inside a triangle: at most the pixels whose centres
    // lie in the bounding box, within the surface and the clip.
    PixelBox bounds{0, 0, s.pixelWidth, s.pixelHeight};
    // The clip asked for is kept apart from draw.clip, which may be narrowed below, because a
    // recorded draw reports both.
    draw.clipped = clipRect(draw.clip);
    const bool askedClipped = draw.clipped;
    const PixelBox askedClip = draw.clip;
    if (draw.clipped) {
        bounds = {std::max(bounds.x0, draw.clip.x0), std::max(bounds.y0, draw.clip.y0),
                  std::min(bounds.x1, draw.clip.x1), std::min(bounds.y1, draw.clip.y1)};
    }
    if (visible_) {
        // Only the pixels that can sample a visible texel are drawn: the quad itself stays as it
        // is, so every pixel inside comes out exactly as before.
        const Rect& v = *visible_;
        // Rounded outwards, so a pixel only partly inside the visible part is kept.
        bounds = {std::max(bounds.x0, int(std::floor(v.minX() * sx))),
                  std::max(bounds.y0, int(std::floor((h - v.maxY()) * sy))),
                  std::min(bounds.x1, int(std::ceil(v.maxX() * sx))),
                  std::min(bounds.y1, int(std::ceil((h - v.minY()) * sy)))};
        // The narrowed box now acts as this draw's clip even if none was asked for. It can then
        // differ from its neighbours' clips and keep the draw out of their call, which is the cost
        // kWorthTrimming weighs.
        draw.clipped = true;
        draw.clip = bounds;
    }
    // Errs on the wide side: a centre lying right on an edge counts, and the far ends are one past
    // the last pixel. A quad from 10.5 to 20.5 reaches the pixels 10 to 20, kept as 10 and 21.
    draw.reach = {std::max(bounds.x0, int(std::ceil(minX - 0.5f))),
                  std::max(bounds.y0, int(std::ceil(minY - 0.5f))),
                  std::min(bounds.x1, int(std::floor(maxX - 0.5f)) + 1),
                  std::min(bounds.y1, int(std::floor(maxY - 0.5f)) + 1)};
    // An axis-aligned opaque rectangle surely replaces the pixels whose centres lie strictly inside:
    // the whole quad of an opaque picture or a colour, or the part of the quad showing a picture's
    // opaque texels.
    const bool whole = !texture || texture->isOpaque();
    // opaqueWithin_ is set only by drawQuad. A picture that is not wholly opaque gets past this
    // line only when it is set, so it can be dereferenced below.
    const bool opaque = (whole || opaqueWithin_) && solid && replacesWhenOpaque(pair);
    if (opaque && vertexCount == 4 && draw.indexCount == 6) {
        bool aligned = true;
        for (size_t i = 0; i < 4 && aligned; ++i) {
            const float x = batch.xy[(base + i) * 2], y = batch.xy[(base + i) * 2 + 1];
            // Compared exactly: each corner must sit on an extreme in both x and y. A slight
            // rotation fails this, and the draw then simply hides nothing.
            aligned = (x == minX || x == maxX) && (y == minY || y == maxY);
        }
        float x0 = minX, y0 = minY, x1 = maxX, y1 = maxY;
        if (!whole) {
            const Rect& o = *opaqueWithin_;
            // The opaque part arrives in points and goes through the same turn to y-down pixels as
            // the vertices.
            x0 = o.minX() * sx, x1 = o.maxX() * sx;
            y0 = (h - o.maxY()) * sy, y1 = (h - o.minY()) * sy;
        }
        if (aligned) {
            // Errs on the narrow side, the opposite of reach: a centre right on an edge does not
            // count. A quad from 10.5 to 20.5 covers the pixels 11 to 19 only. Rounding this the
            // other way could drop a draw that still shows along the edge.
            draw.covers = {std::max(bounds.x0, int(std::floor(x0 - 0.5f)) + 1),
                           std::max(bounds.y0, int(std::floor(y0 - 0.5f)) + 1),
                           std::min(bounds.x1, int(std::ceil(x1 - 0.5f))),
                           std::min(bounds.y1, int(std::ceil(y1 - 0.5f)))};
        }
    }
    if (measureFill_) {
        // Costs a polygon clip for each triangle, so it is done only while filling is measured;
        // otherwise fill keeps its initial value.
        for (size_t i = 0; i + 2 < draw.indexCount; i += 3) {
            const int* t = &batch.indices[draw.firstIndex + i];
            draw.fill += clippedArea(&batch.xy[size_t(t[0]) * 2], &batch.xy[size_t(t[1]) * 2],
                                     &batch.xy[size_t(t[2]) * 2], float(bounds.x0), float(bounds.y0),
                                     float(bounds.x1), float(bounds.y1));
        }
        if (texture) {
            // An estimate: the filled area times the picture's share of transparent texels, taken
            // within the visible part when the draw was trimmed to it.
            draw.fillTransparent =
                draw.fill * (visible_ ? texture->visibleTransparentShare() : texture->transparentShare());
        }
    }
    // Only draws made straight to the window are recorded, not those inside an open canvas.
    if (record_ && surfaces_.size() == 1) {
        RecordedDraw r;
        r.texture = device;
        SDL_BlendFactor src = SDL_BLENDFACTOR_ONE, dst = SDL_BLENDFACTOR_ZERO;
        sdlFactor(pair.src, src);
        sdlFactor(pair.dst, dst);
        r.blendMode = int(
            SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD));
        r.clipped = askedClipped;
        r.clip[0] = askedClip.x0, r.clip[1] = askedClip.y0;
        r.clip[2] = askedClip.x1 - askedClip.x0, r.clip[3] = askedClip.y1 - askedClip.y0;
        r.trimmed = draw.clipped;
        r.trim[0] = draw.clip.x0, r.trim[1] = draw.clip.y0;
        r.trim[2] = draw.clip.x1 - draw.clip.x0, r.trim[3] = draw.clip.y1 - draw.clip.y0;
        r.xy.assign(batch.xy.begin() + long(base) * 2, batch.xy.end());
        r.uv.assign(batch.uvs.begin() + long(base) * 2, batch.uvs.end());
        r.colours.assign(batch.colours.begin() + long(base) * 4, batch.colours.end());
        for (size_t i = 0; i < draw.indexCount; ++i) {
            // Shifted back to start at 0, because the record carries its own copy of the vertices.
            r.indices.push_back(batch.indices[draw.firstIndex + i] - int(base));
        }
        r.picture = texture ? texture->path() : std::string();
        r.fill = draw.fill;
        r.fillTransparent = draw.fillTransparent;
        // The draw remembers its place in the record, so that a flush can mark it skipped or
        // trimmed later. The recorded list must therefore keep its entries until the draws waiting
        // here are flushed.
        draw.record = int(record_->size());
        record_->push_back(std::move(r));
    }
    // Nothing to add, under a pair that then leaves the destination as it was: a wholly
    // transparent picture, or a draw at opacity 0 (its premultiplied colour all zero).
    const bool invisible = draw.reach.empty() || draw.indexCount == 0 ||
                           (((texture && texture->isTransparent()) || clear) && keepsDstUnderClear(pair));
    if (invisible) {
        ++stats_.skippedDraws;
        if (draw.record >= 0) {
            (*record_)[size_t(draw.record)].skipped = true;
        }
        // Takes back all that this draw appended. Nothing else has been added since `base` and
        // firstIndex were read, so cutting the arrays to those lengths is enough.
        batch.indices.resize(draw.firstIndex);
        batch.xy.resize(base * 2);
        batch.uvs.resize(base * 2);
        batch.colours.resize(base * 4);
        return true;
    }
    batch.draws.push_back(draw);
    return true;
}

void Renderer::flush() {
    // From the surface on top down to the window; the loop tests before it counts down, since i is
    // unsigned.
    for (size_t i = surfaces_.size(); i-- > 0;) {
        flushSurface(surfaces_[i]);
    }
}

void Renderer::flushSurface(Surface& s) {
    Batch& batch = s.batch;
    if (batch.draws.empty()) {
        return;
    }
    auto& draws = batch.draws;
    // From the last draw back: a draw inside what a later opaque rectangle surely replaces is
    // left out.
    const auto leaveOut = [&](size_t i) {
        skip_[i] = 1;
        ++stats_.skippedDraws;
        stats_.fillCovered += draws[i].fill;
        if (draws[i].record >= 0 && record_) {
            (*record_)[size_t(draws[i].record)].skipped = true;
        }
    };
    coverers_.clear();
    holes_.clear();
    skip_.assign(draws.size(), 0);
    for (size_t i = draws.size(); i-- > 0;) {
        const Pending& d = draws[i];
        // A single cover has to contain the whole reach here; hiding by several together is left
        // to trimUnder. A draw left out adds no cover of its own, because its cover lies inside
        // the one that hid it.
        if (std::any_of(coverers_.begin(), coverers_.end(),
                        [&](const PixelBox& c) { return c.contains(d.reach); })) {
            leaveOut(i);
        } else if (!d.covers.empty()) {
            coverers_.push_back(d.covers);
        }
    }
    // Then, of what is left, a draw that goes as a call of its own is kept out of the rows or
    // columns a later opaque rectangle replaces across its whole width or height (a draw sharing
    // its call would need the same clip).
    const auto sameCall = [&](size_t i, size_t j) {
        return draws[j].device == draws[i].device && draws[j].pair == draws[i].pair;
    };
    // Collected again from the last draw back, so at each step coverers_ holds only rectangles
    // drawn later than draw i.
    coverers_.clear();
    for (size_t i = draws.size(); i-- > 0;) {
        if (skip_[i]) {
            continue;
        }
        // Copied before trimUnder narrows it. The full rectangle still holds for earlier draws,
        // since the pixels trimmed away are replaced by still later covers.
        const PixelBox covers = draws[i].covers;
        // before - 1 and after end up at the nearest draws not skipped on either side, the ones
        // this draw could share a call with.
        size_t before = i, after = i + 1;
        while (before > 0 && skip_[before - 1]) {
            --before;
        }
        while (after < draws.size() && skip_[after]) {
            ++after;
        }
        const bool alone =
            !(before > 0 && sameCall(i, before - 1)) && !(after < draws.size() && sameCall(i, after));
        // False means that several covers together hide the draw, which then goes like those of
        // the first pass.
        if (alone && !coverers_.empty() && !trimUnder(s, draws[i])) {
            leaveOut(i);
            continue;
        }
        if (alone) {
            findHole(s, i);
        }
        if (!covers.empty()) {
            coverers_.push_back(covers);
        }
    }
    // Runs once all trimming is done, since it counts the calls the remaining draws will take.
    drawAroundHoles(s);
    setDeviceTarget(s.target ? s.target->deviceTexture() : nullptr);
    // Consecutive draws (skipped ones aside) with one texture, blend pair and clip go as one call.
    size_t i = 0;
    while (i < draws.size()) {
        if (skip_[i]) {
            ++i;
            continue;
        }
        merged_.clear();
        const Pending& first = draws[i];
        size_t j = i;
        // The run ends at the first kept draw whose state differs, so the drawing order stays as
        // it was asked for. Skipped draws in between do not break it.
        for (; j < draws.size(); ++j) {
            const Pending& d = draws[j];
            if (skip_[j]) {
                continue;
            }
            if (d.device != first.device || d.pair != first.pair || d.clipped != first.clipped ||
                (d.clipped && !(d.clip == first.clip))) {
                break;
            }
            // Only the indices are gathered; they already point into the surface's shared vertex
            // arrays, so no vertex is copied.
            merged_.insert(merged_.end(), batch.indices.begin() + long(d.firstIndex),
                           batch.indices.begin() + long(d.firstIndex + d.indexCount));
            stats_.fill += d.fill;
            stats_.fillTransparent += d.fillTransparent;
        }
        submit(batch, first);
        i = j;
    }
    draws.clear();
    batch.indices.clear();
    batch.xy.clear();
    batch.uvs.clear();
    batch.colours.clear();
    // `s` need not be the surface on top, as when pushTarget flushes one below, so the target goes
    // back to the one being drawn.
    const Surface& now = surface();
    setDeviceTarget(now.target ? now.target->deviceTexture() : nullptr);
}

bool Renderer::trimUnder(Surface& s, Pending& d) {
    // What the draw may touch, with a pixel to spare for the rasteriser's snapping of vertices.
    const PixelBox limit = d.clipped ? d.clip : PixelBox{0, 0, s.pixelWidth, s.pixelHeight};
    PixelBox b{std::max(limit.x0, d.reach.x0 - 1), std::max(limit.y0, d.reach.y0 - 1),
               std::min(limit.x1, d.reach.x1 + 1), std::min(limit.y1, d.reach.y1 + 1)};
    // Kept to tell whether anything was cut. An untouched draw keeps its own clip state and can be
    // submitted as it was.
    const PixelBox start = b;
    // Repeats because one cut can let another cover span what is left. For a draw of 0..100 both
    // ways, a cover at x 60..100, y 0..60 spans neither side at first; once a cover at y 60..100
    // across the full width has cut the draw to y 0..60, it does, and the draw ends at x 60.
    for (bool changed = true; changed && !b.empty();) {
        changed = false;
        for (const PixelBox& c : coverers_) {
            // Each of the four tests asks that the cover span the box fully one way and overlap
            // its edge the other way, so what remains is still one rectangle. A cover of the whole
            // box moves an edge to or past the opposite one and leaves it empty.
            if (c.x0 <= b.x0 && c.x1 >= b.x1 && c.y0 <= b.y0 && c.y1 > b.y0) {
                b.y0 = c.y1, changed = true;
            }
            if (c.x0 <= b.x0 && c.x1 >= b.x1 && c.y1 >= b.y1 && c.y0 < b.y1) {
                b.y1 = c.y0, changed = true;
            }
            if (c.y0 <= b.y0 && c.y1 >= b.y1 && c.x0 <= b.x0 && c.x1 > b.x0) {
                b.x0 = c.x1, changed = true;
            }
            if (c.y0 <= b.y0 && c.y1 >= b.y1 && c.x1 >= b.x1 && c.x0 < b.x1) {
                b.x1 = c.x0, changed = true;
            }
        }
    }
    if (b == start) {
        return true;
    }
    if (b.empty()) {
        return false; // covered whole, by several
    }
    const double before = d.fill;
    if (measureFill_ && before > 0) {
        d.fill = fillWithin(s.batch, d, b);
        // Scaled with the fill, as if the transparent texels were spread evenly over the draw.
        d.fillTransparent *= d.fill / before;
        stats_.fillCovered += before - d.fill;
    }
    d.clipped = true;
    d.clip = b;
    // Reach and cover must stay within the new clip: findHole takes its outer box from the reach.
    d.reach = {std::max(d.reach.x0, b.x0), std::max(d.reach.y0, b.y0), std::min(d.reach.x1, b.x1),
               std::min(d.reach.y1, b.y1)};
    d.covers = {std::max(d.covers.x0, b.x0), std::max(d.covers.y0, b.y0), std::min(d.covers.x1, b.x1),
                std::min(d.covers.y1, b.y1)};
    if (d.record >= 0 && record_) {
        RecordedDraw& r = (*record_)[size_t(d.record)];
        r.trimmed = true;
        r.trim[0] = b.x0, r.trim[1] = b.y0, r.trim[2] = b.x1 - b.x0, r.trim[3] = b.y1 - b.y0;
    }
    return true;
}

double Renderer::fillWithin(const Batch& batch, const Pending& d, const PixelBox& box) const {
    double fill = 0;
    // Whole triangles only, cut to the box one by one; where they overlap, the area counts for
    // each.
    for (size_t i = 0; i + 2 < d.indexCount; i += 3) {
        const int* t = &batch.indices[d.firstIndex + i];
        fill +=
            clippedArea(&batch.xy[size_t(t[0]) * 2], &batch.xy[size_t(t[1]) * 2], &batch.xy[size_t(t[2]) * 2],
                        float(box.x0), float(box.y0), float(box.x1), float(box.y1));
    }
    return fill;
}

// The hole must lie within `outer`. Top and bottom bands take the full width and the side bands
// only the hole's rows, so no pixel falls in two. For outer 0..100 x 0..80 and a hole 20..60 x
// 10..50 the bands hold 1000, 3000, 800 and 1600 pixels: 8000 less the hole's 1600.
int Renderer::bandsAround(const PixelBox& outer, const PixelBox& hole, PixelBox bands[4]) {
    const PixelBox all[4] = {{outer.x0, outer.y0, outer.x1, hole.y0},
                             {outer.x0, hole.y1, outer.x1, outer.y1},
                             {outer.x0, hole.y0, hole.x0, hole.y1},
                             {hole.x1, hole.y0, outer.x1, hole.y1}};
    int n = 0;
    // A hole touching an edge of `outer` leaves that side's band empty, and it is dropped: a hole
    // in a corner gives two bands, one well inside gives four.
    for (const PixelBox& band : all) {
        if (!band.empty()) {
            bands[n++] = band;
        }
    }
    return n;
}

void Renderer::findHole(Surface& s, size_t i) {
    const Pending& d = s.batch.draws[i];
    // What the draw may touch, with a pixel to spare, as trimUnder has it.
    const PixelBox limit = d.clipped ? d.clip : PixelBox{0, 0, s.pixelWidth, s.pixelHeight};
    const PixelBox outer{std::max(limit.x0, d.reach.x0 - 1), std::max(limit.y0, d.reach.y0 - 1),
                         std::min(limit.x1, d.reach.x1 + 1), std::min(limit.y1, d.reach.y1 + 1)};
    // Starts with no pixels, so without an overlapping cover nothing is kept. Only one hole is cut
    // in a draw, the largest overlap with a single cover.
    Hole best{i, {}, outer, 0, 0};
    for (const PixelBox& c : coverers_) {
        const PixelBox hole{std::max(outer.x0, c.x0), std::max(outer.y0, c.y0), std::min(outer.x1, c.x1),
                            std::min(outer.y1, c.y1)};
        const int64_t pixels = hole.empty() ? 0 : int64_t(hole.x1 - hole.x0) * (hole.y1 - hole.y0);
        if (pixels > best.pixels) {
            PixelBox bands[4];
            best.box = hole;
            // The draw costs one call anyway, so only the bands beyond the first are extra.
            best.extraCalls = bandsAround(outer, hole, bands) - 1;
            best.pixels = pixels;
        }
    }
    // Measured against the surface, not the draw: on 640 x 960 pixels a hole needs at least 30720.
    if (double(best.pixels) >= kWorthAHole * double(s.pixelWidth) * double(s.pixelHeight)) {
        holes_.push_back(best);
    }
}

void Renderer::drawAroundHoles(Surface& s) {
    if (holes_.empty()) {
        return;
    }
    auto& draws = s.batch.draws;
    // The calls the kept draws go as now, merged as they are when submitted.
    int64_t calls = 0;
    const Pending* last = nullptr;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (skip_[i]) {
            continue;
        }
        const Pending& d = draws[i];
        calls += !last || d.device != last->device || d.pair != last->pair || d.clipped != last->clipped ||
                 (d.clipped && !(d.clip == last->clip));
        last = &d;
    }
    // What is left of the frame's budget after the calls already made and those this flush needs
    // anyway. It can be negative, and then no hole that costs a call is cut.
    int64_t spare = int64_t(kFrameCalls) - int64_t(frameCalls_) - calls;
    // Largest first, so the budget goes where it saves the most pixels. Sorting is harmless to the
    // draws, as each hole carries the index of its own.
    std::sort(holes_.begin(), holes_.end(), [](const Hole& a, const Hole& b) { return a.pixels > b.pixels; });
    for (const Hole& h : holes_) {
        // Passed over without ending the loop, because a smaller hole may cost less: with 2 calls
        // to spare, one needing 3 is skipped and a later one needing 1 is still cut.
        if (h.extraCalls > spare) {
            continue;
        }
        spare -= h.extraCalls;
        Pending& d = draws[h.draw];
        d.clipped = true;
        // submit splits this clip into bands around d.hole, so both are set together.
        d.clip = h.outer;
        d.hole = h.box;
        if (measureFill_) {
            const double before = d.fill;
            PixelBox bands[4];
            const int n = bandsAround(h.outer, h.box, bands);
            d.fill = 0;
            for (int k = 0; k < n; ++k) {
                d.fill += fillWithin(s.batch, d, bands[k]);
            }
            d.fillTransparent *= before > 0 ? d.fill / before : 0;
            stats_.fillCovered += before - d.fill;
        }
        if (d.record >= 0 && record_) {
            RecordedDraw& r = (*record_)[size_t(d.record)];
            r.trimmed = true;
            r.trim[0] = h.outer.x0, r.trim[1] = h.outer.y0;
            r.trim[2] = h.outer.x1 - h.outer.x0, r.trim[3] = h.outer.y1 - h.outer.y0;
            PixelBox bands[4];
            const int n = bandsAround(h.outer, h.box, bands);
            r.bands.clear();
            for (int k = 0; k < n; ++k) {
                r.bands.push_back(
                    {bands[k].x0, bands[k].y0, bands[k].x1 - bands[k].x0, bands[k].y1 - bands[k].y0});
            }
        }
    }
}

// `d` gives the state for the whole run and merged_ its indices, so flushSurface must have filled
// merged_ first.
void Renderer::submit(Batch& batch, const Pending& d) {
    if (!applyBlend(d.device, d.pair)) {
        ++stats_.refusedDraws;
        return;
    }
    if (d.device) {
        SDL_SetTextureColorMod(d.device, 255, 255, 255);
        SDL_SetTextureAlphaMod(d.device, 255);
    }
    // A draw around a hole goes once for each band, each pixel in one of them.
    PixelBox bands[4] = {d.clip};
    // Without a hole there is one pass, with the clip itself as its only band.
    const int n = d.clipped && !d.hole.empty() ? bandsAround(d.clip, d.hole, bands) : 1;
    for (int k = 0; k < n; ++k) {
        if (d.clipped) {
            const SDL_Rect r{bands[k].x0, bands[k].y0, bands[k].x1 - bands[k].x0, bands[k].y1 - bands[k].y0};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        const int rc = SDL_RenderGeometryRaw(renderer_, d.device, batch.xy.data(), 2 * sizeof(float),
                                             reinterpret_cast<const SDL_Color*>(batch.colours.data()), 4,
                                             batch.uvs.data(), 2 * sizeof(float), int(batch.xy.size() / 2),
                                             merged_.data(), int(merged_.size()), sizeof(int));
        if (rc != 0) {
            Log::warning(format("drawing failed: %s", SDL_GetError()));
            // After a failure the remaining bands are not tried.
            return;
        }
        ++stats_.drawCalls;
        // Counted for each band, so that later flushes in the same frame see how much of the
        // budget is gone.
        ++frameCalls_;
        stats_.triangles += uint64_t(merged_.size()) / 3;
    }
}

bool Renderer::drawQuad(Texture* texture, const AffineTransform& world, const Rect& local, const Rect& uv,
                        Color4B colour, BlendPair pair) {
    // A negative uv size flips the picture: u1 then lies below u0, and along() allows for it.
    const float u0 = uv.origin.x, v0 = uv.origin.y;
    const float u1 = u0 + uv.size.width, v1 = v0 + uv.size.height;
    // uv origin is the picture's top-left, so the quad's top edge takes v0.
    const Vertex2D quad[4] = {
        {world.apply({local.minX(), local.minY()}), colour, {u0, v1}},
        {world.apply({local.maxX(), local.minY()}), colour, {u1, v1}},
        {world.apply({local.maxX(), local.maxY()}), colour, {u1, v0}},
        {world.apply({local.minX(), local.maxY()}), colour, {u0, v0}},
    };
    // Two triangles sharing the diagonal from the first corner to the third; four vertices with
    // six indices is also the shape drawTriangles looks for when it decides what a draw covers.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // A picture with wide transparent margins is drawn within its visible part (one texel wider
    // each way, for filtering), where transparent texels would leave the pixels as they are.
    Rect within;
    const Rect* visible = nullptr;
    // Trimming is valid only where a clear source leaves the destination alone. A wholly
    // transparent picture needs none, as drawTriangles leaves it out, and a uv side of 0 would
    // make along() divide by zero.
    if (texture && !texture->isRenderTarget() && !texture->isTransparent() && keepsDstUnderClear(pair) &&
        uv.size.width != 0 && uv.size.height != 0) {
        const Rect& b = texture->visibleBounds();
        const float tw = float(texture->width()), th = float(texture->height());
        const auto [x0, x1] = along((b.minX() - 1) / tw, (b.maxX() + 1) / tw, u0, uv.size.width);
        const auto [y0, y1] = along((b.minY() - 1) / th, (b.maxY() + 1) / th, v0, uv.size.height);
        // For a picture 100 wide and high that is visible in 20..80, both sides run 0.19..0.81, a
        // share of about 0.38, so it is trimmed. At 0.9 or more the quad stays whole and can still
        // share a call.
        if ((x1 - x0) * (y1 - y0) < kWorthTrimming) {
            // v0 is the quad's top edge: local y runs the other way.
            within = quadPart(world, local, x0, 1 - y1, x1, 1 - y0);
            visible = &within;
        }
    }
    // The part of the quad whose pixels sample only opaque texels (one texel in from the opaque
    // rectangle's edges, for filtering).
    Rect opaquePart;
    opaqueWithin_ = nullptr;
    // Worked out only when the answer can matter: the tint must be fully opaque and the pair must
    // replace what lies below. A wholly opaque picture needs no part, since its whole quad counts.
    if (texture && !texture->isRenderTarget() && !texture->isOpaque() && colour.a == 255 &&
        replacesWhenOpaque(pair) && uv.size.width != 0 && uv.size.height != 0) {
        const Rect o = texture->opaqueBounds();
        const float tw = float(texture->width()), th = float(texture->height()),
                    texel = 1.0f / float(texture->scale());
        // Taking a texel off each side has to leave some area. At scale 2 a texel is 0.5, so an
        // opaque part 10 wide becomes 9.
        if (o.size.width > 2 * texel && o.size.height > 2 * texel) {
            const Rect inner(o.minX() + texel, o.minY() + texel, o.size.width - 2 * texel,
                             o.size.height - 2 * texel);
            const auto [x0, x1] = along(inner.minX() / tw, inner.maxX() / tw, u0, uv.size.width);
            const auto [y0, y1] = along(inner.minY() / th, inner.maxY() / th, v0, uv.size.height);
            // Clamping leaves no width or height when the opaque part lies outside the piece of
            // the picture this quad shows.
            if (x1 > x0 && y1 > y0) {
                opaquePart = quadPart(world, local, x0, 1 - y1, x1, 1 - y0);
                opaqueWithin_ = &opaquePart;
            }
        }
    }
    visible_ = visible;
    const bool drawn = drawTriangles(texture, quad, 4, kIndices, 6, pair);
    // Both members point at locals of this function and serve as extra arguments to the call
    // above. They are cleared before returning, or a later direct call of drawTriangles would read
    // rectangles that no longer exist.
    visible_ = nullptr;
    opaqueWithin_ = nullptr;
    return drawn;
}

} // namespace engine
