// The game's window on the desktop and its frame loop: the one place where SDL's events become
// the engine's touch, back-key, background and resize events. The mouse is the single touch (it
// moves only while the left button is down), Escape and Backspace are the back key, minimising
// and restoring stop and restart frame updates, and closing the window ends the game.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>
#include <string>

union SDL_Event;

namespace engine {
class RenderWindow;
}

namespace app {

// The title of every window the game opens.
inline constexpr const char* kWindowTitle = "Velmora Bride";

struct DesktopOptions {
    int width = 640; // points
    int height = 960;
    bool hidden = false; // for headless runs
    bool vsync = true;
};

// Reads "WxH" (e.g. "720x1280"); false for anything else or sizes below 1.
bool parseWindowSize(const std::string& text, int& width, int& height);

class DesktopWindow {
public:
    // Opens the window and sets the stage's window size to it.
    static std::unique_ptr<DesktopWindow> open(const DesktopOptions& options, std::string& error);
    ~DesktopWindow();

    // One frame: pending events, a stage step of the real time since the last frame (capped at
    // 0.1 s), drawing, present. False once the game has ended.
    bool runFrame();
    // Frames until the game ends; `maxFrames` 0 means no limit.
    void run(unsigned long maxFrames = 0);

    // Turns one SDL event into engine events.
    void handleEvent(const SDL_Event& event);

    engine::RenderWindow& window() { return *window_; }

private:
    DesktopWindow() = default;
    engine::Vec2 toWorld(int windowX, int windowY) const;

    std::unique_ptr<engine::RenderWindow> window_;
    bool mouseDown_ = false;
    unsigned long long lastCounter_ = 0;
};

} // namespace app
