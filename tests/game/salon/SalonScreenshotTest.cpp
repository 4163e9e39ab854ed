// The four salon scenes drawn with their art at their start, midway and done, for figures 1 and 3
// (saved under screenshots/ for a person to look at), with what a player must see checked on
// the pixels: the face in the figure's own skin down to the shut lids, the brows cleaned, the
// skin cleared with no freckle under the gel patches and the used gel dimmed, the mask on and off
// with the nose ring whole on it, the hair washed to its colour.
#include "SalonPlay.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <string>

using engine::Vec2;
using test::Rgba;

namespace {

class SalonScreenshotTest : public ScenePictureTest, public testing::WithParamInterface<int> {
protected:
    template <class Layer> Layer* open() {
        engine::SettingsStore::shared().setInt(Keys::Character, GetParam());
        engine::SettingsStore::shared().setInt(Keys::SelectedColor, GetParam());
        engine::Director::get().runWithScene(Layer::scene());
        run(1.3);
        return test::runningLayer<Layer>();
    }
    std::vector<uint8_t> shot(const std::string& scene, const std::string& moment) {
        return test::captureStage("salon-" + scene + "-figure" + std::to_string(GetParam()) + "-" + moment);
    }
    // The pixel at a design point (the window is 640 x 960).
    static Rgba at(const std::vector<uint8_t>& picture, Vec2 p) {
        return test::pixelAt(picture, 640, int(p.x), 959 - int(p.y));
    }
    static int brightness(Rgba p) { return int(p.r) + int(p.g) + int(p.b); }
    // The darkest pixel of the small box of half sizes (dx, dy) around a design point.
    static int darkest(const std::vector<uint8_t>& picture, Vec2 p, int dx, int dy) {
        int least = 3 * 255;
        for (int x = -dx; x <= dx; ++x) {
            for (int y = -dy; y <= dy; ++y) {
                least = std::min(least, brightness(at(picture, p + Vec2{float(x), float(y)})));
            }
        }
        return least;
    }
    // The largest difference of a channel between two pictures in the small box of half sizes
    // (dx, dy) around a design point.
    static int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Vec2 p, int dx,
                                 int dy) {
        int most = 0;
        for (int x = -dx; x <= dx; ++x) {
            for (int y = -dy; y <= dy; ++y) {
                const Rgba pa = at(a, p + Vec2{float(x), float(y)}), pb = at(b, p + Vec2{float(x), float(y)});
                most = std::max({most, std::abs(pa.r - pb.r), std::abs(pa.g - pb.g), std::abs(pa.b - pb.b)});
            }
        }
        return most;
    }
    // The running stage drawn without `layer`.
    static std::vector<uint8_t> without(engine::Node* layer) {
        layer->setVisible(false);
        std::vector<uint8_t> picture = test::captureStage();
        layer->setVisible(true);
        return picture;
    }
    // Face pixels in scene points (the body stands at the origin at scale 1).
    static Vec2 face(Vec2 facePoint) { return facePoint + Vec2{98, 355.5f}; }
};

TEST_P(SalonScreenshotTest, Plucking) {
    auto* layer = open<PluckingScene>();
    ASSERT_NE(layer, nullptr);
    const auto start = shot("plucking", "start");
    salon_play::pluck(*layer, 4);
    run(1.5);
    const auto mid = shot("plucking", "midway");
    salon_play::pluck(*layer, 4);
    salon_play::popAll(*layer);
    run(2);
    ASSERT_TRUE(layer->nextButton->isVisible());
    const auto done = shot("plucking", "done");
    const Vec2 strayHair{222, 595}; // the upper part of hair 1, above the brow
    EXPECT_LT(darkest(start, strayHair, 3, 4) + 90, darkest(done, strayHair, 3, 4)) << "the hair is gone";
    EXPECT_EQ(darkest(mid, strayHair, 3, 4), darkest(done, strayHair, 3, 4))
        << "hair 1 went with the first four";
}

TEST_P(SalonScreenshotTest, Massage) {
    auto* layer = open<MassageScene>();
    ASSERT_NE(layer, nullptr);
    const auto start = shot("massage", "start");
    const Vec2 gelJar = salon_play::world(layer->eyeGelButton);
    salon_play::gelAndCountdown(*layer, 5);
    const auto countdown = shot("massage", "countdown");
    // no freckle lies under the half-faded gel patches: without the freckles they look the same
    const auto noFreckles = without(layer->freckles);
    for (const float cx : {93.0f, 216.0f}) { // the middle of each patch
        for (float x = cx - 24; x <= cx + 24; x += 2) {
            for (float y = 156; y <= 168; y += 2) {
                ASSERT_TRUE(test::near(at(countdown, face({x, y})), at(noFreckles, face({x, y})), 2))
                    << "a freckle under the patch at face " << x << ", " << y;
            }
        }
    }
    // the used gel is dimmed
    EXPECT_LT(brightness(at(countdown, gelJar)) + 60, brightness(at(start, gelJar)))
        << at(start, gelJar) << " " << at(countdown, gelJar);
    run(5.6);
    salon_play::serum(*layer, 3);
    salon_play::rub(*layer, 120);
    shot("massage", "rubbing");
    salon_play::rub(*layer, 140);
    run(0.5);
    ASSERT_TRUE(layer->nextButton->isVisible());
    const auto done = shot("massage", "done");
    // under the eye the bags and the dullness are gone: the skin is brighter there
    const Vec2 underEye = face({93, 168});
    EXPECT_LT(brightness(at(start, underEye)) + 25, brightness(at(done, underEye)))
        << at(start, underEye) << " " << at(done, underEye);
}

TEST_P(SalonScreenshotTest, Spa) {
    auto* layer = open<SpaScene>();
    ASSERT_NE(layer, nullptr);
    const auto start = shot("spa", "start");
    salon_play::paintMask(*layer);
    layer->addFruit(2);
    run(1.3);
    const auto mid = shot("spa", "mask-and-slices");
    salon_play::wash(*layer, 5);
    run(0.5);
    const auto done = shot("spa", "done");
    const Vec2 cheek = face({80, 130});
    const Rgba masked = at(mid, cheek);
    EXPECT_GT(int(masked.g), int(masked.r)) << "the clay mask is green: " << masked;
    EXPECT_TRUE(test::near(at(done, cheek), at(start, cheek), 40))
        << at(start, cheek) << " " << at(done, cheek);
    const Rgba slice = at(mid, face({93, 201}));
    EXPECT_GT(int(slice.g), int(slice.b)) << "cucumber on the eye: " << slice;
    // the nose ring lies on the mask whole, its red drop included, never half under the clay
    const Rgba drop = at(mid, face({201, 92}));
    EXPECT_GT(int(drop.r), int(drop.g) + 60) << "the nose ring's drop: " << drop;
}

TEST_P(SalonScreenshotTest, Shower) {
    auto* layer = open<ShowerScene>();
    ASSERT_NE(layer, nullptr);
    const auto start = shot("shower", "start");
    const auto startBare = without(layer->colorLayer);
    engine::Director::get().dispatcher().touchBegan(salon_play::world(layer->showerHead));
    engine::Director::get().dispatcher().touchMoved({420, 700});
    run(0.3);
    const auto shut = shot("shower", "wetting");
    // the shut lids are the figure's own skin, like the forehead above them
    const Rgba lid = at(shut, face({93, 212})), forehead = at(shut, face({156, 290}));
    EXPECT_TRUE(test::near(lid, forehead, 45)) << "lid " << lid << " forehead " << forehead;
    engine::Director::get().dispatcher().touchEnded({420, 700});
    salon_play::wet(*layer);
    run(2.3);
    salon_play::pour(*layer, layer->shampooBottle);
    salon_play::lather(*layer);
    shot("shower", "lather");
    run(1.2);
    salon_play::rinse(*layer, 1);
    run(3);
    salon_play::pour(*layer, layer->conditionerBottle);
    salon_play::lather(*layer);
    run(1.2);
    salon_play::rinse(*layer, 1);
    run(3);
    salon_play::dry(*layer, 90);
    shot("shower", "drying");
    salon_play::dry(*layer, 200);
    run(5);
    ASSERT_TRUE(layer->nextButton->isVisible());
    const auto done = shot("shower", "done");
    // the dye paste (in the hair's own colour) lies on the hair at the start and is washed out
    const Vec2 hairSide = face({0, 120});
    EXPECT_GT(largestDifference(start, startBare, hairSide, 12, 12), 20) << "the paste on the hair";
    EXPECT_LE(largestDifference(done, without(layer->colorLayer), hairSide, 12, 12), 2)
        << "the paste washed out";
}

INSTANTIATE_TEST_SUITE_P(Figures, SalonScreenshotTest, testing::Values(1, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return "figure" + std::to_string(info.param);
                         });

} // namespace
