// The first window's size: the largest 2:3 portrait that fits the usable area with its
// decorations, centred there; and the size and fullscreen state remembered between runs.
#include "app/DesktopWindow.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(WindowFit, TheLargestPortraitThatFitsWithItsDecorations) {
    struct Case {
        app::ScreenRect usable;
        app::Borders borders;
        app::ScreenRect expected;
    };
    const Case cases[] = {
        // A laptop with a panel on top: the title bar and the play button stay on the screen.
        {{0, 27, 1366, 741}, {30, 1, 1, 1}, {447, 58, 472, 708}},
        {{0, 0, 2560, 1440}, {30, 1, 1, 1}, {811, 31, 938, 1407}},
        {{0, 0, 1366, 768}, {}, {427, 0, 512, 768}},
        // A portrait screen is limited by its width.
        {{0, 0, 600, 1920}, {}, {0, 510, 600, 900}},
        // A second display to the right keeps its own origin.
        {{1920, 0, 1280, 1024}, {24, 0, 0, 0}, {2227, 24, 666, 999}},
        // Too small for anything sensible: still a window, never a negative one.
        {{0, 0, 10, 10}, {30, 4, 4, 4}, {4, 17, 2, 3}},
    };
    for (const Case& c : cases) {
        const app::ScreenRect fit = app::fitPortrait(c.usable, c.borders);
        EXPECT_EQ(fit, c.expected) << c.usable.width << "x" << c.usable.height << " -> " << fit.x << ","
                                   << fit.y << " " << fit.width << "x" << fit.height;
        EXPECT_EQ(fit.width * 3, fit.height * 2);
    }
}

TEST(WindowState, RemembersTheSizeAndFullscreenAndRefusesWhatIsOutOfRange) {
    test::TempDir folder("window-state");
    const std::string path = (folder / "config/velmora/window.json").string();
    EXPECT_EQ(app::loadWindowState(path).width, 0); // nothing yet

    std::string error;
    ASSERT_TRUE(app::saveWindowState(path, {500, 750, true}, error)) << error;
    const app::WindowState back = app::loadWindowState(path);
    EXPECT_EQ(back.width, 500);
    EXPECT_EQ(back.height, 750);
    EXPECT_TRUE(back.fullscreen);

    for (const char* text :
         {"{\"width\": 4294967297, \"height\": 750}", "{\"width\": -1, \"height\": 750}", "{\"width\": 500}",
          "not json", "[500, 750]", "{\"width\": 500.5, \"height\": 750}"}) {
        std::ofstream(path, std::ios::trunc) << text;
        const app::WindowState state = app::loadWindowState(path);
        EXPECT_EQ(state.width, 0) << text;
        EXPECT_EQ(state.height, 0) << text;
    }
}

} // namespace
