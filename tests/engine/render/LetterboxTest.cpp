// The letterbox a resized window shows the fixed frame in: uniform scale, centred, inside the
// window, and the inverse mapping touches take, at every size and aspect a window can have.
#include "engine/render/Letterbox.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using engine::Letterbox;
using engine::Size;
using engine::Vec2;

namespace {

TEST(Letterbox, FitsUniformlyAndCentredAtAnySize) {
    const Size frame{640, 960};
    const Size drawables[] = {{640, 960},  {200, 200},  {4000, 4000}, {1366, 768}, {2560, 1440},
                              {1920, 200}, {200, 4000}, {201, 301},   {3999, 17},  {641, 961}};
    for (const Size& d : drawables) {
        SCOPED_TRACE(testing::Message() << d.width << "x" << d.height);
        const Letterbox box = Letterbox::fit(frame, d);
        // Inside the window, touching two of its sides.
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.width, int(d.width));
        EXPECT_LE(box.y + box.height, int(d.height));
        EXPECT_TRUE(box.width == int(d.width) || box.height == int(d.height));
        // Bars of equal size on either side (a pixel apart at most).
        EXPECT_LE(std::abs(int(d.width) - box.width - 2 * box.x), 1);
        EXPECT_LE(std::abs(int(d.height) - box.height - 2 * box.y), 1);
        // One scale for both sides: the frame keeps its 2:3 within the rounding of a pixel.
        EXPECT_NEAR(box.width * 3.0, box.height * 2.0, 3.0);
        EXPECT_NEAR(box.width, frame.width * box.scale, 0.5 + 1e-3);
    }
}

TEST(Letterbox, KnownBoxes) {
    struct Case {
        Size drawable;
        int x, y, width, height;
    };
    const Case cases[] = {{{640, 960}, 0, 0, 640, 960},       {{1280, 960}, 320, 0, 640, 960},
                          {{640, 1960}, 0, 500, 640, 960},    {{1366, 768}, 427, 0, 512, 768},
                          {{2560, 1440}, 800, 0, 960, 1440},  {{200, 200}, 33, 0, 133, 200},
                          {{4000, 4000}, 666, 0, 2667, 4000}, {{200, 4000}, 0, 1850, 200, 300}};
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit({640, 960}, c.drawable);
        EXPECT_EQ((std::array<int, 4>{box.x, box.y, box.width, box.height}),
                  (std::array<int, 4>{c.x, c.y, c.width, c.height}))
            << c.drawable.width << "x" << c.drawable.height;
    }
}

TEST(Letterbox, TouchesMapBackThroughTheSameBox) {
    const Size frame{640, 960};
    const Letterbox box = Letterbox::fit(frame, {1920, 1080}); // landscape: bars left and right
    const auto at = [&](float x, float y) { return box.toFrame({x, y}, frame); };
    EXPECT_FLOAT_EQ(at(float(box.x), float(box.y)).x, 0);
    EXPECT_FLOAT_EQ(at(float(box.x), float(box.y)).y, 0);
    EXPECT_FLOAT_EQ(at(float(box.x + box.width), float(box.y + box.height)).x, 640);
    EXPECT_FLOAT_EQ(at(float(box.x + box.width), float(box.y + box.height)).y, 960);
    EXPECT_NEAR(at(960, 540).x, 320, 0.5);
    EXPECT_NEAR(at(960, 540).y, 480, 0.5);
    EXPECT_LT(at(10, 540).x, 0); // on the left bar: outside the frame
}

TEST(Letterbox, AnEmptyWindowOrFrameGivesAnEmptyBox) {
    for (const auto& [frame, drawable] :
         {std::pair<Size, Size>{{640, 960}, {0, 0}}, {{0, 0}, {640, 960}}, {{640, 960}, {-5, 100}}}) {
        const Letterbox box = Letterbox::fit(frame, drawable);
        EXPECT_EQ(box.width, 0);
        EXPECT_EQ(box.height, 0);
        const Vec2 p = box.toFrame({10, 10}, frame);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

} // namespace
