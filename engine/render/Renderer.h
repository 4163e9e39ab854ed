// Draws triangles for the scene graph through one SDL_Renderer (OpenGL backend): textured
// triangles for sprites, plain coloured ones for dots, each with a blend pair. Callers give
// positions in points of the current drawing surface, y up from its lower-left corner; the flip to
// the device's y-down pixels happens here and nowhere else.
//
// Surfaces: the window, whose size in points is the Director's window size (scaled to however many
// pixels the window has), or a render target pushed on the target stack, whose points are its
// pixels. Targets nest; ending one returns to the surface below it with its clip.
//
// One renderer is current for the process (the last one made); render targets made from game code
// draw through it. Making a renderer also installs the Director's transition painter. Main thread
// only.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/BlendPair.h"

#include <cstdint>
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
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // --- frame on the window -------------------------------------------------------------------
    // Starts a window frame: window surface, no clip, cleared to `clearColour`.
    void beginFrame(Color4F clearColour = {0, 0, 0, 1});
    void present();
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
        uint64_t drawCalls = 0;
        uint64_t triangles = 0;
        uint64_t refusedDraws = 0;
    };
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

private:
    void windowViewportSize(int& w, int& h) const;
    struct Surface {
        Texture* target = nullptr; // null: the window
        Size points;               // the points this surface is addressed in
        int pixelWidth = 0, pixelHeight = 0;
        std::vector<Rect> clips; // in pixels of the surface, y down
    };
    Surface& surface() { return surfaces_.back(); }
    const Surface& surface() const { return surfaces_.back(); }
    void bindSurface(Surface& s);
    void applyClip();
    bool applyBlend(SDL_Texture* texture, BlendPair pair);

    SDL_Renderer* renderer_;
    std::vector<Surface> surfaces_; // [0] is the window
    std::vector<BlendPair> refused_;
    std::vector<float> xy_, uvs_;
    std::vector<uint8_t> colours_;
    Stats stats_;
    Renderer* previous_ = nullptr;
};

} // namespace engine
