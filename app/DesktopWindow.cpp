#include "app/DesktopWindow.h"

#include "app/GameStart.h"
#include "app/SignalStop.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>

namespace app {

namespace {
constexpr double kMaxStep = 0.1; // a long stall must not make timed actions jump
constexpr double kFrameTime = 1.0 / 60.0;
} // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%n", &w, &x, &h, &consumed) != 3 || (x != 'x' && x != 'X') ||
        size_t(consumed) != text.size() || w < 1 || h < 1) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const DesktopOptions& options, std::string& error) {
    engine::RenderWindow::Options windowOptions;
    windowOptions.title = kWindowTitle;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = options.hidden;
    windowOptions.vsync = options.vsync;
    windowOptions.resizable = true;
    auto window = engine::RenderWindow::open(windowOptions, error);
    if (!window) {
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> desktop(new DesktopWindow());
    desktop->window_ = std::move(window);
    engine::Director::get().setWinSize(desktop->window_->pointSize());
    return desktop;
}

DesktopWindow::~DesktopWindow() = default;

engine::Vec2 DesktopWindow::toWorld(int windowX, int windowY) const {
    // Window points to the stage's view points (they differ only if the stage size was set apart
    // from the window), then y-up world points.
    const engine::Size win = window_->pointSize();
    const engine::Size stage = engine::Director::get().getWinSize();
    const float sx = win.width > 0 ? stage.width / win.width : 1;
    const float sy = win.height > 0 ? stage.height / win.height : 1;
    return engine::Director::get().convertToGL({float(windowX) * sx, float(windowY) * sy});
}

void DesktopWindow::handleEvent(const SDL_Event& event) {
    auto& director = engine::Director::get();
    auto& input = director.dispatcher();
    switch (event.type) {
    case SDL_QUIT:
        director.end();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            mouseDown_ = true;
            input.touchBegan(toWorld(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) {
            input.touchMoved(toWorld(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            input.touchEnded(toWorld(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
            event.key.keysym.sym == SDLK_AC_BACK) {
            input.keyReleased(engine::KeyCode::Back);
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (mouseDown_) {
                mouseDown_ = false;
                input.touchCancelled();
            }
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            // The time spent minimised is not game time.
            lastCounter_ = SDL_GetPerformanceCounter();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (event.window.data1 > 0 && event.window.data2 > 0) {
                director.setWinSize({float(event.window.data1), float(event.window.data2)});
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            director.end();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool DesktopWindow::runFrame() {
    auto& director = engine::Director::get();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = start - Uint64(kFrameTime * double(frequency));
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    if (SignalStop::requested()) {
        director.end();
    }
    if (director.hasEnded()) {
        return false;
    }
    const double dt = std::min(kMaxStep, double(start - lastCounter_) / double(frequency));
    lastCounter_ = start;
    if (director.isAnimating()) {
        director.advance(float(dt));
        engine::Renderer& renderer = window_->renderer();
        renderer.beginFrame({0, 0, 0, 1});
        director.drawStage(renderer);
        renderer.present();
    }
    // Vsync paces the loop on a desktop; this keeps it near 60 frames a second where there is
    // none (offscreen, minimised).
    const double spent = double(SDL_GetPerformanceCounter() - start) / double(frequency);
    if (spent < kFrameTime) {
        SDL_Delay(Uint32((kFrameTime - spent) * 1000.0));
    }
    return !director.hasEnded();
}

void DesktopWindow::run(unsigned long maxFrames) {
    for (unsigned long frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        if (!runFrame()) {
            break;
        }
    }
}

} // namespace app
