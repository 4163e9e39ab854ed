// Canvases: orientation of what is drawn and read back, copies between canvases, nesting,
// clipping, capturing the stage, and saving to files with the callback at a later frame.
#include "engine/render/RenderTarget.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DotBrush.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"
#include "support/Headless.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

// The drawing tests paint known colours into a canvas, read its bytes back and compare chosen
// pixels or whole buffers. Points count y upwards while read-back rows count from the top, so the
// point row y is read at height - 1 - y. The saving tests need one more step: the callback writes
// into locals captured by reference, so Director's advance has to run after the save, before those
// locals are checked and while they are still in scope. The director and the file service are
// shared objects, so a test that depends on the window size or the writable directory sets it
// first.
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kNone{0, 0, 0, 0};

class RenderTargetTest : public test::HeadlessTest {
protected:
    // A picture whose top half is red and bottom half blue, as stored (rows top first).
    std::shared_ptr<Sprite> redOverBlue(int w, int h) {
        std::vector<Color4B> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // h / 2 rounds down, so an odd height gives the spare row to blue: h = 5 makes 2
                // red rows and 3 blue ones.
                pixels.push_back(y < h / 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255});
            }
        }
        auto sprite = Sprite::createWithTexture(test::textureFrom(w, h, pixels));
        // Anchored at its lower-left corner and left at the origin, the picture exactly fills a
        // canvas of w by h points.
        sprite->setAnchorPoint({0, 0});
        return sprite;
    }
};

TEST_F(RenderTargetTest, PointsAreYUpAndPixelsReadBackTopRowFirst) {
    auto canvas = RenderTarget::create(40, 30);
    auto brush = DotBrush::create();
    brush->addDot({5, 25}, 2, {1, 0, 0, 1}); // near the top-left corner in y-up points
    canvas->beginWithClear({0, 0, 0, 0});
    canvas->drawNode(*brush);
    canvas->end();
    const auto px = canvas->readPixels();
    ASSERT_EQ(px.size(), 40u * 30u * 4u);
    EXPECT_EQ(pixelAt(px, 40, 5, 30 - 1 - 25), kRed); // row 4 from the top
    // The same point read without turning y over: row 25 must be empty, or the rows would be
    // coming back bottom first.
    EXPECT_EQ(pixelAt(px, 40, 5, 25), kNone);
}

// A canvas of two texels a point is as large in points as one of one, draws points at twice the
// texels, and its texture shown in a canvas of one texel a point lands on the same points.
TEST_F(RenderTargetTest, ACanvasOfTwoTexelsAPointDrawsPointsAtTwiceTheTexels) {
    auto canvas = RenderTarget::create(40, 30, 2);
    EXPECT_EQ(canvas->scale(), 2);
    EXPECT_EQ(canvas->pixelWidth(), 80);
    EXPECT_EQ(canvas->pixelHeight(), 60);
    ASSERT_NE(canvas->getTexture(), nullptr);
    EXPECT_EQ(canvas->getTexture()->size(), (Size{40, 30}));
    EXPECT_EQ(canvas->getTexture()->pixelWidth(), 80);
    EXPECT_EQ(canvas->getSprite()->getContentSize(), (Size{40, 30}));
    auto brush = DotBrush::create();
    brush->addDot({5, 25}, 2, {1, 0, 0, 1});
    // Drawn without begin and end around it, and without a clear: the kNone checks below also rely
    // on a new canvas starting out transparent.
    canvas->drawNode(*brush);
    const auto px = canvas->readPixels();
    ASSERT_EQ(px.size(), 80u * 60u * 4u);
    // Point y 25 is texel 50 counted from the bottom, which is row 60 - 1 - 50 = 9 from the top;
    // point x 5 is texel 10.
    const int row = 60 - 1 - 50;
    EXPECT_EQ(pixelAt(px, 80, 10, row), kRed);
    EXPECT_EQ(pixelAt(px, 80, 13, row), kRed) << "the radius is 2 points: 4 texels";
    // The dot reaches 4 texels from x 10, so x 13 is inside it and x 15, 5 texels away, is
    // outside.
    EXPECT_EQ(pixelAt(px, 80, 15, row), kNone);
    EXPECT_EQ(pixelAt(px, 80, 5, 30 - 1 - 25), kNone) << "not where a 1x canvas has the point";

    auto shown = Sprite::createWithTexture(canvas->getTexture());
    shown->setAnchorPoint({0, 0});
    auto plain = RenderTarget::create(40, 30);
    plain->drawNode(*shown);
    const auto back = plain->readPixels();
    // The 80 by 60 texels are shown over 40 by 30 points, so the dot is back at x 5, row 4, as in
    // a canvas of scale 1.
    EXPECT_EQ(pixelAt(back, 40, 5, 30 - 1 - 25), kRed);
    EXPECT_EQ(pixelAt(back, 40, 20, 15), kNone);

    EXPECT_EQ(RenderTarget::create(4, 4, 0)->scale(), 1) << "scales below 1 are raised to 1";
}

TEST_F(RenderTargetTest, ACanvasTextureDrawnIntoAnotherCanvasLandsUpright) {
    auto first = RenderTarget::create(32, 32);
    auto picture = redOverBlue(32, 32);
    first->beginWithClear({0, 0, 0, 0});
    first->drawNode(*picture);
    first->end();
    const auto a = first->readPixels();
    // The halves meet between rows 15 and 16, so rows 2 and 29 are well inside red and blue. This
    // fixes which way up the first canvas is before it serves as the reference for the copies
    // below.
    EXPECT_EQ(pixelAt(a, 32, 16, 2), kRed);
    EXPECT_EQ(pixelAt(a, 32, 16, 29), kBlue);

    // The game's bake: a sprite of the canvas's texture, anchor and position (0, 0), drawn into
    // another canvas.
    auto second = RenderTarget::create(32, 32);
    auto copy = Sprite::createWithTexture(first->getTexture());
    copy->setAnchorPoint({0, 0});
    copy->setPosition(0, 0);
    second->beginWithClear({0, 0, 0, 0});
    second->drawNode(*copy);
    second->end();
    // The whole buffer is compared, not a few samples: a copy turned upside down would swap the
    // halves, and a blurred or shifted one would differ along the line between them.
    EXPECT_EQ(second->readPixels(), a);

    // The canvas's own sprite shows it upright on the stage too.
    auto window = RenderTarget::create(32, 32);
    first->setPosition(16, 16); // centred on its position
    window->drawNode(*first);
    EXPECT_EQ(window->readPixels(), a);
}

TEST_F(RenderTargetTest, NestedCanvasesReturnToTheOuterOne) {
    auto outer = RenderTarget::create(16, 16);
    auto inner = RenderTarget::create(8, 8);
    auto dot = DotBrush::create();
    // Radius 20 from the centre covers all of the 16 by 16 canvas, whose corners are only about
    // 11.3 points away, so any pixel shows which canvas received the dot.
    dot->addDot({8, 8}, 20, {0, 0, 1, 1});
    outer->beginWithClear({1, 0, 0, 1});
    inner->beginWithClear({0, 1, 0, 1});
    inner->end();
    outer->drawNode(*dot); // lands in the outer canvas again
    outer->end();
    // Had the inner canvas stayed the target after its end, the outer one would still be red here
    // and the inner one would have turned blue.
    EXPECT_EQ(pixelAt(outer->readPixels(), 16, 3, 3), kBlue);
    EXPECT_EQ(pixelAt(inner->readPixels(), 8, 3, 3), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderTargetTest, ClipLimitsDrawingToAWorldRectangle) {
    auto canvas = RenderTarget::create(20, 20);
    auto fill = Sprite::createWithTexture(test::solidTexture(20, 20, {255, 0, 0, 255}));
    fill->setAnchorPoint({0, 0});
    canvas->beginWithClear({0, 0, 0, 0});
    renderer().pushClip(Rect(0, 0, 10, 5));  // lower-left strip in y-up points
    // Together the clips leave x 5 to 10 and y 0 to 5, which is rows 15 to 19 of the read-back.
    // Each push needs its own pop, made before the canvas ends.
    renderer().pushClip(Rect(5, 0, 20, 20)); // intersected with the one below
    fill->visit(renderer(), AffineTransform::identity());
    renderer().popClip();
    renderer().popClip();
    canvas->end();
    const auto px = canvas->readPixels();
    EXPECT_EQ(pixelAt(px, 20, 7, 17), kRed);   // x 7, y 2 (y-up)
    EXPECT_EQ(pixelAt(px, 20, 2, 17), kNone);  // left of the inner clip
    // Row 12 is y 20 - 1 - 12 = 7, above the outer clip's top at 5 though still inside the inner
    // clip.
    EXPECT_EQ(pixelAt(px, 20, 7, 12), kNone);  // above the outer clip
    EXPECT_EQ(pixelAt(px, 20, 12, 17), kNone); // right of the outer clip
}

TEST_F(RenderTargetTest, DrawsTheRunningSceneAsOnTheWindow) {
    // Window, picture and canvas share one size, so a scene point and a canvas pixel match one to
    // one.
    Director::get().setWinSize({64, 96});
    auto scene = Scene::create();
    auto picture = redOverBlue(64, 96);
    scene->addChild(picture);
    // This green picture is opaque and as large as the scene, so if the capture ignored visibility
    // it would show in place of red and blue.
    auto hidden = Sprite::createWithTexture(test::solidTexture(64, 96, {0, 255, 0, 255}));
    hidden->setAnchorPoint({0, 0});
    hidden->setVisible(false);
    scene->addChild(hidden, 5);
    Director::get().runWithScene(scene);
    Director::get().advance(0);

    auto capture = RenderTarget::create(64, 96);
    capture->setPosition(32, 48);
    capture->begin();
    capture->drawRunningScene();
    capture->end();
    const auto px = capture->readPixels();
    EXPECT_EQ(pixelAt(px, 64, 10, 10), kRed);
    EXPECT_EQ(pixelAt(px, 64, 10, 90), kBlue);
}

TEST_F(RenderTargetTest, JpegSaveReportsSuccessAtALaterFrameAndTheFileDecodes) {
    const std::string dir = test::temporaryFolder("jpeg");
    std::string error;
    // saveToFile takes a bare name and places it in the writable directory, so that directory must
    // be set before the save.
    ASSERT_TRUE(FileService::shared().setWritableDirectory(dir, error)) << error;
    auto canvas = RenderTarget::create(48, 32);
    auto picture = redOverBlue(48, 32);
    canvas->beginWithClear({0, 0, 0, 0});
    canvas->drawNode(*picture);
    canvas->end();

    int calls = 0;
    bool ok = false;
    std::string path;
    canvas->saveToFile("Photo.jpg", RenderTarget::ImageFormat::JPEG,
                       [&](bool success, const std::string& full) {
                           ++calls;
                           ok = success;
                           path = full;
                       });
    EXPECT_EQ(calls, 0); // never from inside the save call
    Director::get().advance(1 / 60.0f);
    // Stops the test here if the callback has not run, since ok and path would still hold their
    // starting values.
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(path, dir + "/Photo.jpg");

    auto decoded = Texture::loadFromFile(path, error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->width(), 48);
    EXPECT_EQ(decoded->height(), 32);
    auto check = RenderTarget::create(48, 32);
    auto shown = Sprite::createWithTexture(decoded);
    shown->setAnchorPoint({0, 0});
    check->drawNode(*shown);
    const auto px = check->readPixels();
    // JPEG is lossy, hence the tolerance of 12. Rows 4 and 28 are also far from the colour change
    // at row 16, where compression could mix the two.
    EXPECT_TRUE(test::near(pixelAt(px, 48, 24, 4), kRed, 12)) << pixelAt(px, 48, 24, 4);
    EXPECT_TRUE(test::near(pixelAt(px, 48, 24, 28), kBlue, 12)) << pixelAt(px, 48, 24, 28);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(RenderTargetTest, PngSaveKeepsStraightAlpha) {
    const std::string dir = test::temporaryFolder("png");
    auto canvas = RenderTarget::create(8, 8);
    // 0.5 * 255 = 127.5, stored as 128; red is multiplied by the same alpha and becomes 128 too.
    canvas->clear({1, 0, 0, 0.5f}); // stored premultiplied as (128, 0, 0, 128)
    bool ok = false;
    // saveToPath takes the full path, so this test sets no writable directory.
    canvas->saveToPath(dir + "/half.png", RenderTarget::ImageFormat::PNG,
                       [&](bool s, const std::string&) { ok = s; });
    Director::get().advance(0);
    ASSERT_TRUE(ok);
    std::string error;
    auto decoded = Texture::loadFromFile(dir + "/half.png", error);
    ASSERT_NE(decoded, nullptr) << error;
    auto check = RenderTarget::create(8, 8);
    auto shown = Sprite::createWithTexture(decoded);
    shown->setAnchorPoint({0, 0});
    check->drawNode(*shown);
    // PNG holds straight alpha, so the stored red of 128 has to go out as 255 at alpha 128.
    // Written out unchanged, it would be multiplied by alpha a second time on the way back and end
    // near 64, far outside the tolerance of 1.
    EXPECT_TRUE(test::near(pixelAt(check->readPixels(), 8, 4, 4), {128, 0, 0, 128}, 1));
}

TEST_F(RenderTargetTest, ASaveByANameThatLeavesTheWritableDirectoryIsRefused) {
    const std::string dir = test::temporaryFolder("plain-names");
    std::string error;
    // The writable directory is one level below dir, so "../escape.jpg" would land in dir itself,
    // inside the test's own folder, where the last check looks for it.
    ASSERT_TRUE(FileService::shared().setWritableDirectory(dir + "/writable", error)) << error;
    auto canvas = RenderTarget::create(8, 8);
    // The length of 7 is given because the name holds a zero byte: built from the literal alone,
    // the string would end there and be just "a", a plain name.
    const std::string names[] = {"../escape.jpg", "sub/x.jpg", "..", std::string("a\0b.jpg", 7)};
    for (const std::string& name : names) {
        // A new capture for each name, so that the count of 1 below belongs to this name alone.
        LogCapture log;
        int calls = 0;
        // Starts as true, so a false afterwards can only have come from the callback.
        bool ok = true;
        canvas->saveToFile(name, RenderTarget::ImageFormat::JPEG, [&](bool s, const std::string&) {
            ++calls;
            ok = s;
        });
        Director::get().advance(0);
        EXPECT_EQ(calls, 1) << name;
        EXPECT_FALSE(ok) << name;
        EXPECT_EQ(log.count(LogLevel::Warning, "not a plain file name"), 1) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/escape.jpg"));
}

TEST_F(RenderTargetTest, AFailedSaveIsReportedToTheCallback) {
    auto canvas = RenderTarget::create(8, 8);
    int calls = 0;
    bool ok = true;
    testing::internal::CaptureStderr();
    canvas->saveToPath("/nonexistent-folder/velmora/x.jpg", RenderTarget::ImageFormat::JPEG,
                       [&](bool s, const std::string&) {
                           ++calls;
                           ok = s;
                       });
    // Read before the frame advances: the message naming the path has to be written during the
    // save call itself, not when the callback runs.
    const std::string log = testing::internal::GetCapturedStderr();
    Director::get().advance(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("/nonexistent-folder/velmora/x.jpg"), std::string::npos) << log;
}

} // namespace

// A disk that fills up under the save leaves the photo before whole and nothing else: the save
// is a failed save, not a truncated JPEG under the photo's name.
TEST_F(RenderTargetTest, ASaveThatCannotBeFinishedFailsAndLeavesTheFileBeforeWhole) {
    const std::string dir = test::temporaryFolder("full-disk");
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the save begins.
    std::ofstream(dir + "/Photo.jpg", std::ios::binary) << "the photo before";
    // Large enough for its JPEG to pass the limit of 1024 bytes below; a tiny canvas might fit
    // within it and save successfully.
    auto canvas = RenderTarget::create(640, 960);
    canvas->drawNode(*redOverBlue(640, 960));
    int calls = 0;
    bool ok = true;
    {
        test::FileSizeLimit fullDisk(1024);
        canvas->saveToPath(dir + "/Photo.jpg", RenderTarget::ImageFormat::JPEG,
                           [&](bool s, const std::string&) {
                               ++calls;
                               ok = s;
                           });
        // Kept inside the block so that the limit still holds through the frame that delivers the
        // result, whichever of the two steps does the writing.
        Director::get().advance(0);
    }
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    std::ifstream in(dir + "/Photo.jpg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the photo before");
    // The one entry allowed is Photo.jpg; a temporary file left behind by the failed save would
    // make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "nothing half-written left";
}
