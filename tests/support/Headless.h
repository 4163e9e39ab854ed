// The one invisible window of a test program (SDL's offscreen driver: real OpenGL through EGL),
// opened at first use and kept until the program ends, plus small helpers for reading pixels back.
// Any test that draws derives its fixture from HeadlessTest.
#pragma once

#include "engine/core/Geometry.h"
#include "support/TempDir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Renderer;
class RenderWindow;
class Texture;
} // namespace engine

namespace test {

// Null, with the reason in `error`, when no window could be opened.
engine::RenderWindow* headlessWindow(std::string* error = nullptr);

// A pixel as read back (premultiplied RGBA).
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& p);

// Pixel (x, yFromTop) of an RGBA buffer `width` pixels wide, top row first.
Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int yFromTop);
// Whether every channel is within `tolerance` of the expected value.
bool near(const Rgba& actual, const Rgba& expected, int tolerance = 1);

// A picture in memory from straight-alpha colours, rows top first.
std::shared_ptr<engine::Texture> solidTexture(int width, int height, engine::Color4B colour);
std::shared_ptr<engine::Texture> textureFrom(int width, int height,
                                             const std::vector<engine::Color4B>& topRowsFirst);

// The running stage drawn into a 640 x 960 canvas as the window shows it; its pixels, top row
// first. With a name, also saved as screenshots/<name>.png under the working folder for a person to
// look at (the test fails when it cannot be saved).
std::vector<uint8_t> captureStage(const std::string& screenshotName = {});

// Fixture: the window is open, the stage reset to a 640 x 960 window, the picture cache empty.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    engine::Renderer& renderer() { return *renderer_; }

private:
    engine::Renderer* renderer_ = nullptr;
};

// Fixture: as HeadlessTest, with the asset root on a new temporary folder (root_) for the test's
// own pictures and lists, and the test assets' root back afterwards.
class AssetFolderTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string root_;
};

} // namespace test
