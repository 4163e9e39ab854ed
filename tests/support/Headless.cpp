/*
 * Tests draw through one hidden window, and their pixels come back as bytes for comparison. The
 * fixtures fetch that window in SetUp, then reset the Director and empty the texture cache, which
 * all tests of the program share; TearDown resets both again. A test puts something on the stage,
 * calls captureStage and looks at the result with pixelAt and near.
 */
#include "support/Headless.h"

#include "engine/core/Director.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace test {

engine::RenderWindow* headlessWindow(std::string* error) {
    // Opened once per program and never closed: the stage and the cache outlive every test.
    static std::string failure;
    // The initialiser runs on the first call only, so a failed opening is not tried again: later
    // calls return the same null and the same reason. The release() gives up ownership, so no
    // destructor closes the window at exit.
    static engine::RenderWindow* window = [] {
        engine::RenderWindow::Options options;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        return engine::RenderWindow::open(options, failure).release();
    }();
    if (error) {
        *error = failure;
    }
    return window;
}

std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int yFromTop) {
    // Four bytes a pixel: in a 640 wide buffer, x 10 and yFromTop 2 give (2 * 640 + 10) * 4 =
    // 5160. Only the buffer's end is checked, so x must be below width.
    const size_t i = (size_t(yFromTop) * size_t(width) + size_t(x)) * 4;
    if (i + 3 >= rgba.size()) {
        // No byte reads as -1, so this never equals a real pixel.
        return {-1, -1, -1, -1};
    }
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool near(const Rgba& a, const Rgba& e, int tolerance) {
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance && std::abs(a.a - e.a) <= tolerance;
}

std::shared_ptr<engine::Texture> textureFrom(int width, int height,
                                             const std::vector<engine::Color4B>& pixels) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const auto& p : pixels) {
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    }
    // Only a pointer is passed, so `pixels` must hold width * height colours.
    return engine::Texture::createFromRGBA(width, height, bytes.data());
}

std::shared_ptr<engine::Texture> solidTexture(int width, int height, engine::Color4B colour) {
    return textureFrom(width, height, std::vector<engine::Color4B>(size_t(width) * size_t(height), colour));
}

std::vector<uint8_t> captureStage(const std::string& screenshotName) {
    auto canvas = engine::RenderTarget::create(640, 960);
    canvas->setPosition(320, 480);
    canvas->beginWithClear({0, 0, 0, 1});
    canvas->drawRunningScene();
    canvas->end();
    if (!screenshotName.empty()) {
        std::filesystem::create_directories("screenshots");
        const std::string path = std::filesystem::absolute("screenshots/" + screenshotName + ".png").string();
        bool ok = false;
        // The callback writes to a local by reference, so it has to run before this block ends.
        canvas->saveToPath(path, engine::RenderTarget::ImageFormat::PNG,
                           [&ok](bool saved, const std::string&) { ok = saved; });
        engine::Director::get().advance(0); // the save reports at a later frame
        EXPECT_TRUE(ok) << path;
        std::printf("screenshot: %s\n", path.c_str());
    }
    return canvas->readPixels();
}

void HeadlessTest::SetUp() {
    std::string error;
    engine::RenderWindow* window = headlessWindow(&error);
    ASSERT_NE(window, nullptr) << "no headless window: " << error;
    renderer_ = &window->renderer();
    engine::Director::get().reset();
    engine::Director::get().setWinSize({640, 960});
    engine::TextureCache::shared().removeAll();
    // Comes last, so a test's counts start after the clearing above.
    renderer_->resetStats();
}

void HeadlessTest::TearDown() {
    engine::Director::get().reset();
    engine::TextureCache::shared().removeAll();
}

void AssetFolderTest::SetUp() {
    HeadlessTest::SetUp();
    root_ = temporaryFolder("assets");
    engine::FileService::shared().setAssetRoot(root_);
}

void AssetFolderTest::TearDown() {
    // Undone in the reverse order of SetUp.
    engine::FileService::shared().setAssetRoot(VELMORA_TEST_ASSET_DIR);
    HeadlessTest::TearDown();
}

} // namespace test
