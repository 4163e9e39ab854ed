// velmora: the game in a desktop window.
#include "app/DesktopWindow.h"
#include "app/GameStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void usage() {
    std::printf("usage: velmora [--size WxH] [--frames N]\n"
                "  --size WxH   window size in points (default 640x960)\n"
                "  --frames N   stop after N frames (smoke runs)\n");
}

} // namespace

int main(int argc, char** argv) {
    app::DesktopOptions options;
    unsigned long frames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (!app::parseWindowSize(argv[++i], options.width, options.height)) {
                std::fprintf(stderr, "velmora: --size wants WIDTHxHEIGHT, e.g. 720x1280, not '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtoul(argv[++i], &end, 10);
            if (!end || *end || frames == 0) {
                std::fprintf(stderr, "velmora: --frames wants a positive count, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "velmora: unknown option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }

    std::string error;
    auto window = app::DesktopWindow::open(options, error);
    if (!window) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    app::runGame();
    window->run(frames);
    return 0;
}
