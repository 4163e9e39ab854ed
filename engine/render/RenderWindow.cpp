#include "engine/render/RenderWindow.h"

#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::unique_ptr<RenderWindow> RenderWindow::open(const Options& options, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const int imageFlags = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(imageFlags) & imageFlags) != imageFlags) {
        error = std::string("SDL_image lacks PNG or JPEG support: ") + IMG_GetError();
        return nullptr;
    }
    // Every blend pair the game names needs the OpenGL backend's custom blend modes.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's command batching off; the engine draws only through SDL, so it is safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The drawing surface the game asks for: 8 bits a channel with alpha, 24-bit depth, 8-bit
    // stencil, no multisampling.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<RenderWindow> window(new RenderWindow());
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    rendererFlags |= options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    window->sdlRenderer_ = SDL_CreateRenderer(window->window_, -1, rendererFlags);
    if (!window->sdlRenderer_) {
        error = std::string("cannot make an OpenGL renderer: ") + SDL_GetError();
        return nullptr;
    }
    window->renderer_ = std::make_unique<Renderer>(window->sdlRenderer_);
    return window;
}

RenderWindow::~RenderWindow() {
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

Size RenderWindow::pointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Size RenderWindow::pixelSize() const {
    return renderer_->windowPixelSize();
}

std::string RenderWindow::driverName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    return info.name ? info.name : "";
}

} // namespace engine
