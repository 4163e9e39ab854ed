// The desktop window's translation of SDL events into the engine's touch, back-key, background,
// resize and quit events, fed with synthetic events on a hidden window.
#include "app/DesktopWindow.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/RenderWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

TEST(WindowSize, ParsesWidthByHeightOnly) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"640x960", true, 640, 960}, {"720X1280", true, 720, 1280}, {"0x960", false, 0, 0},
                          {"640x", false, 0, 0},       {"640x960x2", false, 0, 0},    {"-5x10", false, 0, 0},
                          {"abc", false, 0, 0},        {"640 x 960", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(app::parseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

class DesktopWindowTest : public ::testing::Test {
protected:
    static app::DesktopWindow& desktop() {
        static app::DesktopWindow* window = [] {
            app::DesktopOptions options;
            options.hidden = true;
            options.vsync = false;
            std::string error;
            auto w = app::DesktopWindow::open(options, error);
            EXPECT_NE(w, nullptr) << error;
            return w.release();
        }();
        return *window;
    }

    void SetUp() override {
        ASSERT_NE(&desktop(), nullptr);
        Director::get().reset();
        Director::get().setWinSize({640, 960});
        Director::get().runWithScene(Scene::create());
        Director::get().advance(0);
        auto touch = TouchListener::create();
        touch->onTouchBegan = [this](const Touch& t) {
            log.push_back("began " + point(t.getLocation()));
            return true;
        };
        touch->onTouchMoved = [this](const Touch& t) { log.push_back("moved " + point(t.getLocation())); };
        touch->onTouchEnded = [this](const Touch& t) { log.push_back("ended " + point(t.getLocation())); };
        touch->onTouchCancelled = [this](const Touch&) { log.push_back("cancelled"); };
        Director::get().dispatcher().addTouchListener(touch, -1);
        auto keys = KeyListener::create();
        keys->onKeyReleased = [this](KeyEvent&) { log.push_back("back"); };
        Director::get().dispatcher().addKeyListener(keys, -1);
    }
    void TearDown() override { Director::get().reset(); }

    static std::string point(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        desktop().handleEvent(e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = sym;
        desktop().handleEvent(e);
    }
    void window(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        desktop().handleEvent(e);
    }

    std::vector<std::string> log;
};

TEST_F(DesktopWindowTest, TheMouseIsTheSingleTouchInWorldPoints) {
    mouse(SDL_MOUSEMOTION, 5, 5); // hovering is not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 31, 61, SDL_BUTTON_RIGHT); // other buttons are ignored
    mouse(SDL_MOUSEBUTTONUP, 40, 900);
    mouse(SDL_MOUSEMOTION, 50, 50);
    const std::vector<std::string> expected = {"began 10,940", "moved 30,900", "ended 40,60"};
    EXPECT_EQ(log, expected);
}

TEST_F(DesktopWindowTest, EscapeAndBackspaceAreTheBackKey) {
    key(SDLK_ESCAPE);
    key(SDLK_a);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "back"}));
}

TEST_F(DesktopWindowTest, MinimisingStopsFrameUpdatesAndRestoringRestartsThem) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Director::get().isAnimating());
    EXPECT_EQ(log.back(), "cancelled"); // a touch held while minimising does not hang on
    const double time = Director::get().getTime();
    desktop().runFrame();
    EXPECT_EQ(Director::get().getTime(), time);

    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Director::get().isAnimating());
    desktop().runFrame();
    EXPECT_GT(Director::get().getTime(), time);
    EXPECT_LE(Director::get().getTime() - time, 0.1 + 1e-9); // one step, capped
}

// A resized window shows the same frame letterboxed: the stage keeps its size (no scene is
// cropped or stretched), and touches come back through the letterbox, none from the bars.
TEST_F(DesktopWindowTest, ResizingKeepsTheFrameAndMapsTouchesThroughTheLetterbox) {
    SDL_Window* sdl = desktop().window().sdlWindow();
    SDL_SetWindowSize(sdl, 1280, 960); // landscape: bars of 320 points left and right
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 960);
    EXPECT_EQ(Director::get().getWinSize(), (Size{640, 960}));
    ASSERT_EQ(desktop().window().drawableSize(), (Size{1280, 960}));
    mouse(SDL_MOUSEBUTTONDOWN, 100, 480); // on the left bar
    mouse(SDL_MOUSEBUTTONUP, 100, 480);
    mouse(SDL_MOUSEBUTTONDOWN, 330, 20);
    mouse(SDL_MOUSEMOTION, 1200, 20); // dragged out over the right bar: held at the frame's edge
    mouse(SDL_MOUSEBUTTONUP, 640, 480);

    SDL_SetWindowSize(sdl, 320, 1920); // very narrow: bars above and below
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 1920);
    mouse(SDL_MOUSEBUTTONDOWN, 160, 960); // the middle: 720 points of bar, then half scale
    mouse(SDL_MOUSEBUTTONUP, 160, 960);
    SDL_SetWindowSize(sdl, 640, 960);
    const std::vector<std::string> expected = {"began 10,940", "moved 640,940", "ended 320,480",
                                               "began 320,480", "ended 320,480"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(desktop().state().width, 320); // the windowed size is what is remembered
    EXPECT_EQ(desktop().state().height, 1920);
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheGame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(desktop().runFrame());
    EXPECT_TRUE(Director::get().hasEnded());
}

} // namespace
