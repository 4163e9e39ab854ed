// A picture's shape read from its file: covered where its pixels are opaque enough, in the
// sprite's own y-up pixels; nothing off the picture; a picture that cannot be read covers nothing
// after one warning.
#include "engine/render/AlphaMask.h"

#include "engine/core/Log.h"
#include "support/PictureFiles.h"

#include <gtest/gtest.h>

using engine::AlphaMask;
using engine::Vec2;

TEST(AlphaMask, CoversTheOpaquePixelsCountedFromTheLowerLeftCorner) {
    const test::AssetRoot root("alpha-mask");
    // 4 x 3: the top row (as stored) opaque, the middle row half, the bottom row clear
    test::writePicture(root.path(), "shape.png", 4, 3, [](int, int y) {
        return engine::Color4B{200, 10, 10, uint8_t(y == 0 ? 255 : y == 1 ? 128 : 0)};
    });
    const auto mask = AlphaMask::of("shape.png");
    ASSERT_EQ(mask->width(), 4);
    ASSERT_EQ(mask->height(), 3);
    struct Case {
        Vec2 point;
        uint8_t least;
        bool covered;
    };
    for (const Case& c : {Case{{0.5f, 2.5f}, 128, true},   // the top row
                          Case{{3.9f, 2.0f}, 255, true},   // its last pixel, fully opaque
                          Case{{1.5f, 1.5f}, 128, true},   // the half row, at the default
                          Case{{1.5f, 1.5f}, 129, false},  // just above it
                          Case{{2.5f, 0.5f}, 1, false},    // the clear bottom row
                          Case{{-0.1f, 2.5f}, 0, false},   // left of the picture
                          Case{{4.0f, 2.5f}, 0, false},    // right of it
                          Case{{1.0f, 3.0f}, 0, false}}) { // above it
        EXPECT_EQ(mask->covers(c.point, c.least), c.covered) << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(AlphaMask::of("shape.png"), mask) << "read once";
}

TEST(AlphaMask, APictureThatCannotBeReadCoversNothingAfterOneWarning) {
    const test::AssetRoot root("alpha-mask-missing");
    engine::LogCapture log;
    const auto mask = AlphaMask::of("nowhere.png");
    AlphaMask::of("nowhere.png");
    EXPECT_FALSE(mask->covers({0, 0}, 0));
    EXPECT_EQ(mask->width(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "nowhere.png"), 1);
}
