// The game's window on the desktop and its frame loop: the one place where SDL's events become
// the engine's touch, back-key, background and resize events. The mouse is the single touch (it
// moves only while the left button is down), Escape and Backspace are the back key, minimising
// and restoring stop and restart frame updates, and closing the window ends the game.
//
// The first window fits the usable area of its display: the largest 2:3 portrait that fits with
// its decorations (or the size and fullscreen state remembered from the last run, or --size).
// The frame the stage lays out in keeps that size for the whole run; a resized or fullscreen
// window shows it scaled uniformly and centred between bars, and touches are mapped back through
// the same letterbox. F11 and Alt+Enter toggle desktop fullscreen.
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
    int width = 640; // points; 0 with height 0: fit the screen (or the remembered size)
    int height = 960;
    bool hidden = false; // for headless runs
    bool vsync = true;
    // Where the window's size and fullscreen state are remembered between runs; empty: nowhere.
    std::string statePath;
    // The window's icon (a PNG); empty: none.
    std::string iconPath;
};

// Why no window a player could see can open here, or empty; starts SDL video. SDL falls back
// to its offscreen driver when there is no display, and the game would play on invisibly: a
// headless driver is taken only when SDL_VIDEODRIVER asks for it.
std::string displayProblem();

// Reads "WxH" (e.g. "720x1280"), each side 1 to kMaxWindowSide; false for anything else.
inline constexpr int kMaxWindowSide = 16384;
bool parseWindowSize(const std::string& text, int& width, int& height);

// A rectangle on the screen, in points.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
};
// The decorations the window manager puts around a window, in points.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// The inside of the largest 2:3 portrait window that fits `usable` with its borders, centred
// there (never below 2 x 3 points).
ScreenRect fitPortrait(const ScreenRect& usable, const Borders& borders);

// What is remembered between runs.
struct WindowState {
    int width = 0, height = 0; // the windowed size; 0: none remembered
    bool fullscreen = false;
};
// Missing, unreadable or out of range: nothing remembered.
WindowState loadWindowState(const std::string& path);
bool saveWindowState(const std::string& path, const WindowState& state, std::string& error);

class DesktopWindow {
public:
    // Opens the window and sets the stage's window size to its frame.
    static std::unique_ptr<DesktopWindow> open(const DesktopOptions& options, std::string& error);
    ~DesktopWindow();

    // One frame: pending events, a stage step of the real time since the last frame (capped at
    // 0.1 s), drawing, present. False once the game has ended.
    bool runFrame();
    // Frames until the game ends; `maxFrames` 0 means no limit. Saves the window's state at the end.
    void run(unsigned long maxFrames = 0);

    // Turns one SDL event into engine events.
    void handleEvent(const SDL_Event& event);

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The state to remember: the last windowed size and whether it is fullscreen now.
    WindowState state() const;

    engine::RenderWindow& window() { return *window_; }

private:
    DesktopWindow() = default;
    // Window points as a frame point (y down); false when the point is on a bar.
    bool toFrame(int windowX, int windowY, engine::Vec2& frame) const;
    engine::Vec2 toWorld(int windowX, int windowY) const;

    std::unique_ptr<engine::RenderWindow> window_;
    DesktopOptions options_;
    bool mouseDown_ = false;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    unsigned long long lastCounter_ = 0;
};

} // namespace app
