// A window on the desktop (or an invisible one under SDL_VIDEODRIVER=offscreen) with an OpenGL
// SDL_Renderer and the engine Renderer on it. The app, the test fixtures, the benchmarks and the
// script runner all open their drawing surface through this, so only one place picks the driver.
#pragma once

#include "engine/core/Geometry.h"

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

    // Initialises SDL video if needed; null with `error` set when no window or OpenGL renderer can
    // be made.
    static std::unique_ptr<RenderWindow> open(const Options& options, std::string& error);
    ~RenderWindow();

    SDL_Window* sdlWindow() const { return window_; }
    Renderer& renderer() const { return *renderer_; }
    Size pointSize() const;
    Size pixelSize() const;
    // Name of the SDL render driver in use ("opengl").
    std::string driverName() const;

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
