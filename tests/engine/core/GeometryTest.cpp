// Rectangles, transforms and the printf-style formatting the game builds picture paths with.
#include "engine/core/Geometry.h"

#include "engine/core/Format.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(GeometryTest, RectanglesCountTheirEdges) {
    const Rect r(10, 20, 100, 50);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The rectangle spans x 10 to 110 and y 20 to 70. Both ends count as inside, so (110, 70) is
    // in while a tenth beyond an edge is out.
    const Case points[] = {{{10, 20}, true},    {{110, 70}, true},    {{60, 45}, true},
                           {{9.9f, 45}, false}, {{60, 70.1f}, false}, {{-60, -45}, false}};
    for (const Case& c : points) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.intersectsRect(Rect(110, 70, 5, 5)));  // touching corners
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 500, 500))); // containing
    // Starts at x = 111, one past the right edge at 110; the next one misses the top edge at 70 in
    // the same way.
    EXPECT_FALSE(r.intersectsRect(Rect(111, 20, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10, 71, 5, 5)));
    EXPECT_EQ(r.unionWith(Rect(0, 0, 5, 5)), Rect(0, 0, 110, 70));
}

TEST(GeometryTest, TransformsComposeInvertAndRotateClockwise) {
    // The rightmost factor applies first: (1, 0) is scaled to (2, 0), turned to (0, -2) and moved
    // to (5, 5). Another order gives another point.
    const AffineTransform t = AffineTransform::translation(5, 7) * AffineTransform::rotationClockwise(90) *
                              AffineTransform::scaling(2, 3);
    const Vec2 p = t.apply({1, 0}); // x scaled to 2, turned clockwise to point down, moved
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    const Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // A quarter turn swaps the sides of the bounding box, so 10 by 4 becomes 4 by 10.
    const Rect box = AffineTransform::rotationClockwise(90).applyToRect(Rect(0, 0, 10, 4));
    EXPECT_NEAR(box.size.width, 4, 1e-5);
    EXPECT_NEAR(box.size.height, 10, 1e-5);
}

TEST(GeometryTest, FormatBuildsPicturePaths) {
    EXPECT_EQ(format("%s%i.png", "MakeupScene/Lips/", 3), "MakeupScene/Lips/3.png");
    EXPECT_EQ(format("%s%i/%i.png", "Mascara/", 2, 2), "Mascara/2/2.png");
    EXPECT_EQ(format("Voice overs/%i.mp3", 10), "Voice overs/10.mp3");
    EXPECT_EQ(format("%s", ""), "");
    const std::string longText(5000, 'x');
    // Long results are not cut to a fixed length: 5000 characters and the mark make 5001.
    EXPECT_EQ(format("%s!", longText.c_str()).size(), 5001u);
}
