// Draws triangles for the scene graph through one SDL_Renderer (OpenGL backend): textured
// triangles for sprites, plain coloured ones for dots, each with a blend pair. Callers give
// positions in points of the current drawing surface, y up from its lower-left corner; the flip to
// the device's y-down pixels happens here and nowhere else.
//
// Surfaces: the window, whose size in points is the Director's window size (scaled to however many
// pixels the window has), or a render target pushed on the target stack, whose points are its
// pixels. Targets nest; ending one returns to the surface below it with its clip.
//
// Draws are kept until the surface, the clip or the frame changes, then submitted: a draw that
// could touch no pixel of the surface, a wholly transparent picture, or one that a later opaque
// picture covers entirely is left out (the pixels come out the same), and consecutive draws with
// the same texture and blend pair go to the device as one call.
//
// One renderer is current for the process (the last one made); render targets made from game code
// draw through it. Making a renderer also installs the Director's transition painter. Main thread
// only.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/BlendPair.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// One corner of a triangle: position in points of the current surface, colour premultiplied by
// its alpha, texture coordinates 0..1 with (0, 0) the top-left of the picture as stored.
struct Vertex2D {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

class Renderer {
public:
    // Borrows `renderer`, which must outlive this object, and becomes the current renderer.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer render targets draw through; null before the app or a test made one.
    static Renderer* current();
    // Whether the caller runs on the thread that made the current renderer (device work is only
    // done there).
    static bool onRendererThread();
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // A frame is drawn in at most this many calls where calls to spare can save fill (the
    // bands around a hole cost one call each).
    static constexpr int kFrameCalls = 20;

    // --- frame on the window -------------------------------------------------------------------
    // Starts a window frame: window surface, no clip, cleared to `clearColour`.
    void beginFrame(Color4F clearColour = {0, 0, 0, 1});
    // Submits the frame and shows it. At most two frames are ever queued on the device: without a
    // display to pace it (offscreen, no vsync) a software rasteriser would otherwise queue frames
    // without bound.
    void present();
    // Submits every kept draw now (read-backs, surface and clip changes do it themselves).
    void flush();
    // Pixels of the window's drawing area.
    Size windowPixelSize() const;

    // --- drawing (points of the current surface) -------------------------------------------------
    // Returns false, and logs one line the first time for the pair, when the device cannot blend
    // with `pair`; nothing is drawn then.
    bool drawTriangles(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendPair pair);
    // A textured quad: the rectangle `local` (points, node space) under `world`, showing the texture
    // region `uv` (origin = top-left corner in 0..1 units, size may be negative for flips).
    bool drawQuad(Texture* texture, const AffineTransform& world, const Rect& local, const Rect& uv,
                  Color4B colour, BlendPair pair);
    bool isSupported(BlendPair pair);

    // Vertex colour of a node: tint and opacity, premultiplied.
    static Color4B vertexColour(Color3B tint, int opacity);
    static Color4B vertexColour(Color4F colour, int opacity);

    // --- clipping (table views) ----------------------------------------------------------------
    // Restricts drawing to `world` (points of the current surface) intersected with the clip below.
    void pushClip(const Rect& world);
    void popClip();

    // --- surfaces --------------------------------------------------------------------------------
    // Draws into `target` (a render-target texture) until the matching popTarget.
    void pushTarget(Texture& target);
    void popTarget();
    bool isDrawingToTarget() const { return !surfaces_.empty() && surfaces_.back().target; }
    // Size in points of the current surface.
    Size surfaceSize() const;
    // Clears the whole current surface (ignores the clip).
    void clearSurface(Color4F colour);
    // Pixels of the current surface, premultiplied RGBA, top row first; empty on failure.
    std::vector<uint8_t> readPixels();
    // One pixel at (x, y) in y-up points of the current surface; waits for the device to finish
    // drawing (benchmarks use it to time work, not just its submission).
    Color4B readPixel(Vec2 point);

    // --- counters for benchmarks and tests -----------------------------------------------------
    struct Stats {
        uint64_t drawCalls = 0; // calls that reached the device
        uint64_t triangles = 0;
        uint64_t refusedDraws = 0;
        uint64_t draws = 0;        // draws asked for
        uint64_t skippedDraws = 0; // asked for, but would have changed no pixel
        // Pixels filled on every surface (with measureFill on): what was submitted, what the draws
        // left out would have filled under a later opaque picture, and an estimate of the submitted
        // fill over fully transparent texels (each picture's share of such texels).
        double fill = 0, fillCovered = 0, fillTransparent = 0;
    };
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }
    void setMeasureFill(bool on) { measureFill_ = on; }

    // --- one frame as submitted, for benchmarks that replay it on bare SDL ---------------------
    struct RecordedDraw {
        SDL_Texture* texture = nullptr;
        int blendMode = 0;    // the SDL_BlendMode of the pair
        bool skipped = false; // left out by the renderer
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0}; // x, y, width, height in device pixels
        bool trimmed = false;       // submitted within `trim`: the clip and the picture's visible part
        int trim[4] = {0, 0, 0, 0};
        std::vector<std::array<int, 4>> bands; // drawn around a hole: the clip of each call
        std::vector<float> xy, uv;
        std::vector<uint8_t> colours;
        std::vector<int> indices;
        std::string picture;                  // the picture's asset path, if it has one
        double fill = 0, fillTransparent = 0; // as counted (measureFill on), before any is left out
    };
    // While set, every draw asked for on the window (not on render targets) is appended.
    void setRecording(std::vector<RecordedDraw>* record) { record_ = record; }

private:
    // Pixels as [x0, x1) x [y0, y1) of a surface, y down.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool contains(const PixelBox& b) const {
            return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1;
        }
        bool operator==(const PixelBox&) const = default;
    };
    struct Pending {
        SDL_Texture* device = nullptr;
        BlendPair pair;
        size_t firstIndex = 0, indexCount = 0; // into the batch's indices, which index its vertices
        bool clipped = false;
        PixelBox clip;   // the clip rectangle it was asked under
        PixelBox reach;  // every pixel it may touch
        PixelBox covers; // pixels it surely replaces (empty unless opaque)
        PixelBox hole;   // within its clip, left to a later opaque rectangle: drawn around it
        double fill = 0, fillTransparent = 0;
        int record = -1; // its entry in record_
    };
    // The draws kept for one surface, not yet submitted.
    struct Batch {
        std::vector<Pending> draws;
        std::vector<float> xy, uvs;
        std::vector<uint8_t> colours;
        std::vector<int> indices;
    };
    void windowViewportSize(int& w, int& h) const;
    struct Surface {
        Texture* target = nullptr; // null: the window
        Size points;               // the points this surface is addressed in
        int pixelWidth = 0, pixelHeight = 0;
        std::vector<Rect> clips; // in pixels of the surface, y down
        Batch batch;
    };
    Surface& surface() { return surfaces_.back(); }
    const Surface& surface() const { return surfaces_.back(); }
    void bindSurface(Surface& s);
    void setDeviceTarget(SDL_Texture* target);
    bool applyBlend(SDL_Texture* texture, BlendPair pair);
    bool blendUsable(BlendPair pair);
    // The device's clip rectangle for the current clip; false when there is none.
    bool clipRect(PixelBox& box) const;
    void flushSurface(Surface& s);
    // Keeps `d` out of what the later opaque rectangles in coverers_ replace, where what is left
    // is one rectangle; false when nothing is left.
    bool trimUnder(Surface& s, Pending& d);
    // The draw's fill within `box`, by its triangles.
    double fillWithin(const Batch& batch, const Pending& d, const PixelBox& box) const;
    // A later opaque rectangle inside what a draw of a call of its own may touch: the draw may go
    // as the bands around it, a call each.
    struct Hole {
        size_t draw;
        PixelBox box, outer; // the hole, and what the bands are cut from
        int extraCalls;
        int64_t pixels;
    };
    void findHole(Surface& s, size_t i);
    // The calls to spare within kFrameCalls go to the biggest holes first.
    void drawAroundHoles(Surface& s);
    // The rectangles of `outer` around `hole`, those not empty: the rows above and below it, the
    // columns beside it.
    static int bandsAround(const PixelBox& outer, const PixelBox& hole, PixelBox bands[4]);
    void submit(Batch& batch, const Pending& first);

    SDL_Renderer* renderer_;
    std::vector<Surface> surfaces_; // [0] is the window
    SDL_Texture* deviceTarget_ = nullptr;
    std::vector<BlendPair> refused_, accepted_;
    std::vector<int> merged_;
    std::vector<PixelBox> coverers_;
    std::vector<char> skip_;
    std::vector<Hole> holes_;
    uint64_t frameCalls_ = 0; // calls since the frame began
    std::vector<RecordedDraw>* record_ = nullptr;
    bool measureFill_ = false;
    const Rect* visible_ = nullptr;      // while drawQuad draws: the quad's visible part, in points
    const Rect* opaqueWithin_ = nullptr; // and the part that shows only opaque texels
    Stats stats_;
    void* fences_[2] = {nullptr, nullptr}; // the device's fences of the last two frames
    Renderer* previous_ = nullptr;
    unsigned long thread_ = 0;
};

} // namespace engine
