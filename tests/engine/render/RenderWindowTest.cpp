// The driver the window draws with: one that can blend every pair the game uses, whatever
// SDL_RENDER_DRIVER asks for, and a message naming each driver tried when none can.
#include "engine/render/RenderWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

engine::RenderWindow::Options hidden() {
    engine::RenderWindow::Options options;
    options.hidden = true;
    options.vsync = false;
    options.width = 64;
    options.height = 96;
    return options;
}

TEST(RenderWindowDriver, TheSoftwareRendererIsPassedOverForOneThatBlends) {
    // The software renderer has none of the custom blend modes: a window on it stayed black.
    const ScopedEnv driver("SDL_RENDER_DRIVER", "software");
    engine::LogCapture log;
    std::string error;
    auto window = engine::RenderWindow::open(hidden(), error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_NE(window->driverName(), "software");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "software")) << log.above(engine::LogLevel::Info);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "blend pair"), 0) << log.above(engine::LogLevel::Info);
}

TEST(RenderWindowDriver, TheFrameIsTheSizeAtOpenAndLetterboxedInTheDrawable) {
    std::string error;
    auto window = engine::RenderWindow::open(hidden(), error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->frameSize(), (engine::Size{64, 96}));
    const engine::Letterbox box = window->letterbox();
    EXPECT_EQ(box.width, int(window->drawableSize().width));
    EXPECT_EQ(box.height, int(window->drawableSize().height));
    window->setFrameSize({96, 96});
    EXPECT_EQ(window->letterbox().width, window->letterbox().height); // a square in a portrait window
}

} // namespace
