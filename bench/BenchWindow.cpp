/*
 * Opens a hidden window on the first call and gives later callers the same pointer from a
 * function-local static.
 */
#include "BenchWindow.h"

#include "engine/render/RenderWindow.h"

#include <cstdio>
#include <cstdlib>
#include <string>

engine::RenderWindow* benchWindow() {
    static engine::RenderWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::RenderWindow::Options options;
        options.hidden = true;
        options.vsync = false; // measure the work, not the display's pace
        std::string error;
        auto w = engine::RenderWindow::open(options, error);
        if (!w) {
            std::fprintf(stderr, "no window for the benchmarks: %s\n", error.c_str());
        }
        // Never deleted here; a failed open stores null, so it is neither retried nor reported
        // twice.
        return w.release();
    }();
    return window;
}
