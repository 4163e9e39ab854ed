/*
 * Opens one window, turns SDL's events into game input and steps the stage until the game ends.
 * open() takes a size from the caller, the remembered state or the screen, then fixes the stage's
 * frame from it. run() repeats runFrame(), which handles waiting events first, then advances and
 * draws. handleEvent() and setFullscreen() keep the windowed size and fullscreen flag up to date,
 * and run() saves them through state() when it finishes. The instance methods use window_
 * unchecked, so objects come only from open(), which fills it before handing one out.
 */
#include "app/DesktopWindow.h"

#include "app/GameStart.h"
#include "app/Locations.h"
#include "app/SignalStop.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

namespace app {

namespace {
constexpr double kMaxStep = 0.1; // a long stall must not make timed actions jump
constexpr double kFrameTime = 1.0 / 60.0;
// Around the frame of a window that is not 2:3: the plum of the game's panel outlines.
constexpr engine::Color4F kBars{0x5B / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1};
constexpr engine::Color4F kBackground{0, 0, 0, 1};

// The whole text must be one number: "720px" stops the parse at the p, so ptr is not end and it is
// refused. A number too large for an int comes back as an error code.
bool parseSide(const std::string& text, int& side) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, side);
    return ec == std::errc() && ptr == end && !text.empty() && text[0] != '-' && text[0] != '+' &&
           side >= 1 && side <= kMaxWindowSide;
}

// Null counts as not headless, since SDL returns null for an unset variable or when no driver is
// running.
bool isHeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// The largest 2:3 portrait inside `room` points.
void portraitIn(int roomWidth, int roomHeight, int& width, int& height) {
    // The width is rounded down to an even number so that height * 2 == width * 3 holds exactly in
    // integers. A room 1000 wide and 500 high gives 333, then 332 x 498. A room too small or
    // negative ends at 2 x 3.
    width = std::max(2, std::min(roomWidth, roomHeight * 2 / 3) / 2 * 2);
    height = width * 3 / 2;
}
} // namespace

// Starts SDL video only when a display or driver is named, and accepts a headless driver only when
// the variable names one. On success the video subsystem stays running, and open() finds it so.
std::string displayProblem() {
    // The window class and the launcher's id are one, so the desktop puts the window under it.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    // The final 0 keeps a value the user has already set. Both variables must be in place before
    // video starts, because SDL reads them then.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset.
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    // Without a display named, SDL's probing only adds the libraries' own complaints to the line.
    const bool named = set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (named && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
        (!isHeadlessDriver(SDL_GetCurrentVideoDriver()) || isHeadlessDriver(asked))) {
        return {};
    }
    return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that answers); "
           "the headless modes need none: --script FILE --out DIR, --autoplay --out DIR, --monkey";
}

// Splits at the first x, so "720x12x80" leaves "12x80" for the second side, which parseSide
// refuses. The outputs are written only when both sides are good.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// The returned x and y are those of the inside, not of the decorations. With 1920 x 1053 usable at
// y 27 and a top border of 37, the room is 1016 high, giving 676 x 1014; the outer height is 1051,
// so y is 27 + 1 + 37 = 65 and x is 622.
ScreenRect fitPortrait(const ScreenRect& usable, const Borders& borders) {
    ScreenRect fit;
    portraitIn(usable.width - borders.left - borders.right, usable.height - borders.top - borders.bottom,
               fit.width, fit.height);
    const int outerWidth = fit.width + borders.left + borders.right;
    const int outerHeight = fit.height + borders.top + borders.bottom;
    fit.x = usable.x + (usable.width - outerWidth) / 2 + borders.left;
    fit.y = usable.y + (usable.height - outerHeight) / 2 + borders.top;
    return fit;
}

WindowState loadWindowState(const std::string& path) {
    WindowState state;
    std::string bytes, error;
    // A missing file leaves error empty, so a first run stays quiet; a file that exists but gives
    // a read error is reported.
    if (!std::filesystem::exists(path) || !engine::FileService::readFile(path, bytes, error)) {
        if (!error.empty()) {
            engine::Log::warning("window state: " + error + "; the window fits the screen");
        }
        return state;
    }
    // With exceptions switched off, broken text yields a discarded value, which is not an object
    // and so takes the branch below.
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) {
        engine::Log::warning("window state " + path + " is not a JSON object; the window fits the screen");
        return state;
    }
    // Gives 0 for a key that is missing, not an integer or out of range. The range is tested on
    // the long long, before the narrowing to int.
    const auto side = [&](const char* key) {
        const auto it = json.find(key);
        return it != json.end() && it->is_number_integer() && it->get<long long>() >= 1 &&
                       it->get<long long>() <= kMaxWindowSide
                   ? int(it->get<long long>())
                   : 0;
    };
    state.width = side("width");
    state.height = side("height");
    // Half a size is no size: one bad side drops both, so later code need only test the width. The
    // fullscreen flag is read on its own and survives a bad size.
    if (state.width == 0 || state.height == 0) {
        state.width = state.height = 0;
    }
    const auto full = json.find("fullscreen");
    state.fullscreen = full != json.end() && full->is_boolean() && full->get<bool>();
    return state;
}

bool saveWindowState(const std::string& path, const WindowState& state, std::string& error) {
    std::error_code ec;
    // The result of making the folder is not looked at here; the write below decides what the
    // caller is told.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string bytes =
        nlohmann::json{{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}}
            .dump() +
        "\n";
    return engine::FileService::writeFileWhole(path, bytes, true, error, ec);
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const DesktopOptions& options, std::string& error) {
    // Video may already be running from displayProblem().
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // One side at 0 or below is enough to ignore the other and fit the screen. A size given in
    // full skips the remembered state, fullscreen included.
    const bool fit = options.width <= 0 || options.height <= 0;
    // These bounds stand until the platform's own answer replaces them.
    SDL_Rect bounds{0, 0, 640, 960};
#ifdef __EMSCRIPTEN__
    // In a page the window is the page's canvas, as large as the page lays it out.
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 2 && cssHeight >= 3) {
        bounds = {0, 0, int(cssWidth), int(cssHeight)};
    }
#else
    SDL_GetDisplayUsableBounds(0, &bounds);
#endif
    const ScreenRect usable{bounds.x, bounds.y, bounds.w, bounds.h};
    const WindowState remembered =
        fit && !options.statePath.empty() ? loadWindowState(options.statePath) : WindowState{};
    int width = options.width, height = options.height;
    if (fit) {
        // No borders are known before the window exists, so this first fit uses the whole usable
        // area.
        const ScreenRect screen = fitPortrait(usable, {});
        // A remembered size is taken while it still fits this screen.
        const bool fits =
            remembered.width > 0 && remembered.width <= usable.width && remembered.height <= usable.height;
        width = fits ? remembered.width : screen.width;
        height = fits ? remembered.height : screen.height;
    }

    engine::RenderWindow::Options windowOptions;
    windowOptions.title = kWindowTitle;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.hidden = options.hidden;
    windowOptions.vsync = options.vsync;
    windowOptions.resizable = true;
    auto window = engine::RenderWindow::open(windowOptions, error);
    if (!window) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<DesktopWindow> desktop(new DesktopWindow());
    desktop->options_ = options;
    SDL_Window* sdl = window->sdlWindow();
#ifdef __EMSCRIPTEN__
    const bool framedByWindowManager = false;
#else
    // Only a visible window whose size was chosen here is adjusted to its decorations; a size the
    // caller gave is left as it is.
    const bool framedByWindowManager = fit && !options.hidden;
#endif
    if (framedByWindowManager) {
        // The decorations are known once the window manager has framed the window: the first
        // size counted none, so the window shrinks to fit them.
        Borders borders;
        bool known = false;
        // Waits at most 25 times 10 ms, a quarter of a second. Events must be pumped for the
        // window manager's answer to arrive, and four zero borders count as no answer yet.
        for (int wait = 0; wait < 25 && !known; ++wait) {
            SDL_PumpEvents();
            known = SDL_GetWindowBordersSize(sdl, &borders.top, &borders.left, &borders.bottom,
                                             &borders.right) == 0 &&
                    borders.top + borders.left + borders.bottom + borders.right > 0;
            if (!known) {
                SDL_Delay(10); // a window manager frames a new window within a few frames; none may
            }
        }
        // Following the example at fitPortrait(), the first size was 702 x 1053; a 37-point title
        // bar makes that 1090, more than 1053, so it becomes 676 x 1014. A remembered size that is
        // too tall with its borders is replaced in the same way.
        if (known && height + borders.top + borders.bottom > usable.height) {
            const ScreenRect framed = fitPortrait(usable, borders);
            width = framed.width;
            height = framed.height;
            SDL_SetWindowSize(sdl, width, height);
            SDL_SetWindowPosition(sdl, framed.x, framed.y);
        } else if (remembered.width == 0) {
            const ScreenRect framed = fitPortrait(usable, borders);
            SDL_SetWindowPosition(sdl, framed.x, framed.y);
        }
    }
    // The frame: the window's size, or the largest 2:3 inside a remembered size of another shape.
    int frameWidth = width, frameHeight = height;
    // Compares the 2:3 shape without division. A remembered 1000 x 900 window gets a 600 x 900
    // frame with bars at the sides. A size given by the caller becomes the frame whatever its
    // shape.
    if (fit && width * 3 != height * 2) {
        portraitIn(width, height, frameWidth, frameHeight);
    }
#ifdef __EMSCRIPTEN__
    // A phone's page has two or three device pixels a CSS pixel: the frame is laid out in device
    // pixels, so the game draws its pictures at the screen's own sharpness (two a point where the
    // frame is large enough, as on a desktop).
    const engine::Size drawable = window->drawableSize();
    portraitIn(int(drawable.width), int(drawable.height), frameWidth, frameHeight);
#endif
    window->setFrameSize({float(frameWidth), float(frameHeight)});
    if (!options.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconPath.c_str())) {
            SDL_SetWindowIcon(sdl, icon);
            SDL_FreeSurface(icon);
        } else {
            // A missing or unreadable icon is no reason to fail the start.
            engine::Log::warning("window icon " + options.iconPath + ": " + IMG_GetError());
        }
    }
    // setFullscreen() below works through window_, so the move has to come before it.
    desktop->window_ = std::move(window);
    // Recorded before fullscreen is entered, so the size saved later is the windowed one.
    desktop->windowedWidth_ = width;
    desktop->windowedHeight_ = height;
    engine::Director::get().setWinSize(desktop->window_->frameSize());
    if (fit && remembered.fullscreen && !options.hidden) {
        desktop->setFullscreen(true);
    }
    return desktop;
}

// Defined here because the header only declares RenderWindow, and unique_ptr needs the full type
// to delete it.
DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_->sdlWindow(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::warning(std::string("fullscreen: ") + SDL_GetError());
        return;
    }
    // Reached only when SDL made the switch, so the flag never claims a mode that was refused.
    fullscreen_ = on;
}

WindowState DesktopWindow::state() const {
    return {windowedWidth_, windowedHeight_, fullscreen_};
}

// Mouse events come in points but the letterbox works in pixels: with 640 points over 1280 pixels,
// x 100 becomes 200. A window of zero size uses a ratio of 1 to avoid dividing by zero. The inside
// test comes before the clamp, so a point on a bar returns false yet still gives the nearest edge
// of the frame.
bool DesktopWindow::toFrame(int windowX, int windowY, engine::Vec2& frame) const {
    const engine::Size points = window_->pointSize();
    const engine::Size pixels = window_->drawableSize();
    const float dpiX = points.width > 0 ? pixels.width / points.width : 1;
    const float dpiY = points.height > 0 ? pixels.height / points.height : 1;
    const engine::Size size = window_->frameSize();
    frame = window_->letterbox().toFrame({float(windowX) * dpiX, float(windowY) * dpiY}, size);
    const bool inside = frame.x >= 0 && frame.y >= 0 && frame.x < size.width && frame.y < size.height;
    frame.x = std::clamp(frame.x, 0.0f, size.width);
    frame.y = std::clamp(frame.y, 0.0f, size.height);
    return inside;
}

// Ignores whether the point is on a bar, so a drag that leaves the frame carries on along its edge
// and its release is still delivered.
engine::Vec2 DesktopWindow::toWorld(int windowX, int windowY) const {
    engine::Vec2 frame;
    toFrame(windowX, windowY, frame);
    return engine::Director::get().convertToGL(frame);
}

// mouseDown_ pairs the touches: it is set with touchBegan and cleared with touchEnded or
// touchCancelled. A press that began on a bar leaves it false, so its moves and release are
// dropped too.
void DesktopWindow::handleEvent(const SDL_Event& event) {
    auto& director = engine::Director::get();
    auto& input = director.dispatcher();
    switch (event.type) {
    case SDL_QUIT:
        director.end();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (engine::Vec2 frame; event.button.button == SDL_BUTTON_LEFT && !mouseDown_ &&
                                toFrame(event.button.x, event.button.y, frame)) {
            // A press on a bar touches nothing.
            mouseDown_ = true;
            input.touchBegan(director.convertToGL(frame));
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
    case SDL_KEYDOWN:
        // Repeats are skipped, or holding the key would keep switching back and forth.
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_F11 ||
             ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
              (event.key.keysym.mod & KMOD_ALT)))) {
            setFullscreen(!fullscreen_);
        }
        break;
    case SDL_KEYUP:
        // Acting on the release gives one back step however long the key is held.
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
            // The touch is cancelled before the game goes to the background, so no press is left
            // open while the window is away.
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
            // The frame keeps its size: the next frame is drawn letterboxed into the new window.
            if (!fullscreen_ && event.window.data1 > 0 && event.window.data2 > 0) {
                windowedWidth_ = std::min(event.window.data1, kMaxWindowSide);
                windowedHeight_ = std::min(event.window.data2, kMaxWindowSide);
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
    // The first frame has no earlier one to measure from, so it counts as one sixtieth of a
    // second.
    if (lastCounter_ == 0) {
        lastCounter_ = start - Uint64(kFrameTime * double(frequency));
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    // Checked once a frame, after the events, so a stop request ends the game by the same path as
    // closing the window.
    if (SignalStop::requested()) {
        director.end();
    }
    if (director.hasEnded()) {
        return false;
    }
    const double dt = std::min(kMaxStep, double(start - lastCounter_) / double(frequency));
    // Moved on even when nothing is animating, so time spent paused is not stepped later.
    lastCounter_ = start;
    if (director.isAnimating()) {
        director.advance(float(dt));
        window_->beginLetterboxedFrame(kBackground, kBars);
        director.drawStage(window_->renderer());
        window_->renderer().present();
    }
#ifndef __EMSCRIPTEN__
    // Vsync paces the loop on a desktop; this keeps it near 60 frames a second where there is
    // none (offscreen, minimised). A page's frames are paced by the browser.
    const double spent = double(SDL_GetPerformanceCounter() - start) / double(frequency);
    // The delay is cut to whole milliseconds: after 10 ms of work, 6.67 remain and 6 are slept.
    if (spent < kFrameTime) {
        SDL_Delay(Uint32((kFrameTime - spent) * 1000.0));
    }
#endif
    // The step itself may have ended the game, so this is asked again.
    return !director.hasEnded();
}

void DesktopWindow::run(unsigned long maxFrames) {
    for (unsigned long frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        if (!runFrame()) {
            break;
        }
    }
    // Reached both when the game ends and when maxFrames runs out. A failed save is only logged.
    if (!options_.statePath.empty()) {
        std::string error;
        if (!saveWindowState(options_.statePath, state(), error)) {
            engine::Log::warning("window state: " + error);
        }
    }
}

} // namespace app
