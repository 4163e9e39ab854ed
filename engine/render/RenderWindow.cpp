#include "engine/render/RenderWindow.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <vector>

namespace engine {

namespace {

struct Attempt {
    std::string driver;
    bool forceEgl; // X11 only: EGL instead of GLX
};

// The blend pairs of BlendPair's named constructors, as SDL's factors; a renderer that refuses
// one would draw a wrong picture (the software renderer has none of them).
bool drawsEveryBlendPair(SDL_Renderer* renderer) {
    const SDL_BlendFactor pairs[][2] = {{SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
                                        {SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE},
                                        {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
                                        {SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO}};
    for (const auto& pair : pairs) {
        const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(pair[0], pair[1], SDL_BLENDOPERATION_ADD,
                                                              pair[0], pair[1], SDL_BLENDOPERATION_ADD);
        if (SDL_SetRenderDrawBlendMode(renderer, mode) != 0) {
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    return true;
}

std::vector<Attempt> attempts() {
    const char* video = SDL_GetCurrentVideoDriver();
    const bool x11 = video && std::strcmp(video, "x11") == 0;
    std::vector<Attempt> list;
    // An OpenGL context that cannot be made through GLX is an X error that ends the process, so
    // EGL comes first on X11.
    if (const char* asked = SDL_getenv("SDL_RENDER_DRIVER"); asked && *asked) {
        list.push_back({asked, x11});
    }
#ifndef __EMSCRIPTEN__
    list.push_back({"opengl", x11});
#endif
    list.push_back({"opengles2", x11}); // a web page's only one (WebGL)
    if (x11) {
        list.push_back({"opengl", false});
    }
    return list;
}

// SDL reads the choice of EGL over GLX when its video starts, so a change restarts it (before
// any window of ours is open).
bool useEgl(bool egl) {
    if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) == (egl ? SDL_TRUE : SDL_FALSE)) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, egl ? "1" : "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

int driverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) {
            return i;
        }
    }
    return -1;
}

} // namespace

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
    // Naming a driver turns SDL's command batching off; the engine draws only through SDL, so it is safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::string tried;
    const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    for (const Attempt& attempt : attempts()) {
        const int index = driverIndex(attempt.driver);
        std::string answer;
        if (x11 && !useEgl(attempt.forceEgl)) {
            answer = std::string("cannot restart SDL video: ") + SDL_GetError();
        } else if (index < 0) {
            answer = "not built into SDL";
        } else {
            // The window is made anew for each driver: the GL library and its visual are picked
            // when it opens.
            // The drawing surface the game asks for: 8 bits a channel with alpha, 24-bit depth,
            // 8-bit stencil, no multisampling.
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
            Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
            flags |= attempt.driver.rfind("opengl", 0) == 0 ? SDL_WINDOW_OPENGL : 0;
            flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
            flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
            std::unique_ptr<RenderWindow> window(new RenderWindow());
            window->frame_ = {float(options.width), float(options.height)};
            window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
            if (window->window_) {
                Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
                rendererFlags |= options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
                window->sdlRenderer_ = SDL_CreateRenderer(window->window_, index, rendererFlags);
            }
            if (!window->window_ || !window->sdlRenderer_) {
                answer = SDL_GetError();
            } else if (!drawsEveryBlendPair(window->sdlRenderer_)) {
                answer = "cannot draw the game's blend modes";
            } else {
                if (!tried.empty()) {
                    Log::warning("drawing with " + window->driverName() + "; passed over: " + tried);
                }
                window->renderer_ = std::make_unique<Renderer>(window->sdlRenderer_);
                return window;
            }
        }
        const char* through = !x11 ? "" : attempt.forceEgl ? " through EGL" : " through GLX";
        tried += (tried.empty() ? "" : "; ") + attempt.driver + through + ": " + answer;
    }
    error = "no renderer here can draw the game (" + tried + ")";
    return nullptr;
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

Size RenderWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return {float(w), float(h)};
}

void RenderWindow::beginLetterboxedFrame(Color4F background, Color4F bars) {
    // The viewport is the window's, not a canvas's: SDL keeps one per target.
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    const Letterbox box = letterbox();
    const SDL_Rect frame{box.x, box.y, box.width, box.height};
    SDL_RenderSetViewport(sdlRenderer_, box.width > 0 ? &frame : nullptr);
    renderer_->beginFrame(bars); // a clear covers the whole window, bars and all
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_NONE);
    auto unit = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255 + 0.5f)); };
    SDL_SetRenderDrawColor(sdlRenderer_, unit(background.r * background.a), unit(background.g * background.a),
                           unit(background.b * background.a), unit(background.a));
    SDL_RenderFillRect(sdlRenderer_, nullptr); // the viewport: the frame
}

std::string RenderWindow::driverName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    return info.name ? info.name : "";
}

} // namespace engine
