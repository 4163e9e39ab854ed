// A window on the desktop (or an invisible one under SDL_VIDEODRIVER=offscreen) with an OpenGL
// SDL_Renderer and the engine Renderer on it. The app, the test fixtures, the benchmarks and the
// script runner all open their drawing surface through this, so only one place picks the driver.
//
// The driver is the first that can draw every blend pair the game uses: OpenGL (through EGL on
// X11 first, where a context that cannot be made is an error SDL returns rather than an X error
// that ends the process), then OpenGL ES 2, then OpenGL through GLX. A driver asked for with
// SDL_RENDER_DRIVER is tried first, and passed over when it cannot.
//
// The frame (the stage's size in points) is fixed when the window opens; a window of another
// size shows it letterboxed (Letterbox), at the drawable's own pixels.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Letterbox.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Renderer;

class RenderWindow {
public:
    struct Options {
        std::string title;
        int width = 640; // points
        int height = 960;
        bool resizable = true;
        bool hidden = false;
        bool vsync = true;
    };

    // Initialises SDL video if needed; null with `error` saying what each driver tried answered
    // when none can draw the game.
    static std::unique_ptr<RenderWindow> open(const Options& options, std::string& error);
    ~RenderWindow();

    SDL_Window* sdlWindow() const { return window_; }
    Renderer& renderer() const { return *renderer_; }
    Size pointSize() const;
    Size pixelSize() const;
    // The drawable's size in pixels, letterbox or not.
    Size drawableSize() const;

    // The frame in points: the window's size at open unless set since.
    Size frameSize() const { return frame_; }
    void setFrameSize(Size points) { frame_ = points; }
    Letterbox letterbox() const { return Letterbox::fit(frame_, drawableSize()); }
    // Draws the window's next frame into the letterbox, `bars` around it and `background` under
    // the frame; then the stage draws with the engine Renderer as usual.
    void beginLetterboxedFrame(Color4F background, Color4F bars);
    // Name of the SDL render driver in use ("opengl").
    std::string driverName() const;

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Size frame_;
};

} // namespace engine
