// The spa's mask item: painted like a makeup item but 40 points further left, washed with a soft
// stamp that keeps part of the colour on every pass, and baked before painting resumes.
#include "game/items/SpaItem.h"

#include "ItemFixture.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "game/items/MakeupItem.h"

#include <cmath>

using namespace items_test;
using engine::Vec2;

namespace {

// Spa/mask.png is 80 x 60 and stands at (100, 100): canvas point (x, y) is world (60 + x, 70 + y).
Vec2 world(float x, float y) {
    return {60 + x, 70 + y};
}

// A colour after `passes` washes under the stamp's opaque middle: each keeps 1 - 100/255.
test::Rgba washed(engine::Color4B c, int passes) {
    const double keep = std::pow(1.0 - 100.0 / 255.0, passes);
    return {int(std::lround(c.r * keep)), int(std::lround(c.g * keep)), int(std::lround(c.b * keep)),
            int(std::lround(c.a * keep))};
}

class SpaItemTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        auto sprite = engine::Sprite::create();
        face = sprite.get();
        scene->addChild(sprite);
    }
    std::shared_ptr<SpaItem> make(const std::string& picture, bool maskable, Vec2 offset = {}) {
        auto item = SpaItem::create();
        item->setName("mask");
        item->setItemCode(102);
        item->setImgName(picture);
        item->setPageNum(1);
        item->setMaskable(maskable);
        item->setRemovable(!maskable);
        item->setMaskSize(12);
        item->setMaskPositionOffset(offset);
        if (maskable) {
            item->makeMaskableItem(face, {100, 100}, 3, 1);
        } else {
            item->makeRemovableItem(face, {100, 100}, 3, 1);
        }
        return item;
    }
    engine::Sprite* face = nullptr;
};

TEST_F(SpaItemTest, CreationAndTheWashingStamp) {
    EXPECT_FALSE(SpaItem::create()->hasPicture());
    auto plain = SpaItem::createSpaItem("Spa/mask.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->hasPicture());
    EXPECT_EQ(SpaItem::createSpaItem("Spa/none.png"), nullptr);

    auto item = make("Spa/mask.png", true);
    EXPECT_EQ(item->getName(), "mask");
    EXPECT_EQ(item->getItemCode(), 102);
    EXPECT_EQ(item->getImgName(), "Spa/mask.png");
    EXPECT_EQ(item->getPageNum(), 1);
    EXPECT_TRUE(item->getMaskable());
    EXPECT_FALSE(item->getRemovable());
    EXPECT_EQ(item->getStoredTag(), 1);
    ASSERT_NE(item->getLiveCanvas(), nullptr);
    EXPECT_EQ(item->getLiveCanvas()->getParent(), face);
    EXPECT_EQ(item->getLiveCanvas()->getLocalZOrder(), 3);
    EXPECT_EQ(item->getLiveCanvas()->pixelWidth(), 80);
    EXPECT_EQ(item->getBaseCanvas()->getPosition(), (Vec2{100, 100}));
    // The base canvas is made first, so the live one is drawn above it.
    EXPECT_EQ(face->getChildren()[0].get(), item->getBaseCanvas());
    engine::Sprite* stamp = item->getEraseStamp();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->picturePath(), "mask_circle.png");
    EXPECT_FLOAT_EQ(stamp->getScale(), 3);
    EXPECT_EQ(stamp->getOpacity(), 100);
    EXPECT_EQ(stamp->getBlendFunc(), engine::BlendPair::erase());
    EXPECT_TRUE(audio->entries().empty());
}

TEST_F(SpaItemTest, AWashKeepsAboutSixtyOnePercentUnderTheStampAndEachPassFadesFurther) {
    auto item = make("Spa/mask.png", true);
    for (float x = 30; x <= 50; x += 4) {
        item->applyMask(world(x + 40, 30)); // the spa dot lands 40 points left of the touch
    }
    ASSERT_EQ(Snapshot(*item->getLiveCanvas()).at(40, 30), rgba(kMint));

    item->eraseMask(world(40, 30));
    EXPECT_TRUE(item->getEraseMode());
    Snapshot once(*item->getLiveCanvas());
    EXPECT_TRUE(test::near(once.at(40, 30), washed(kMint, 1), 2)) << once.at(40, 30);
    EXPECT_TRUE(test::near(once.at(52, 30), washed(kMint, 1), 2)) << "still inside the opaque middle";
    item->eraseMask(world(40, 30));
    Snapshot twice(*item->getLiveCanvas());
    EXPECT_TRUE(test::near(twice.at(40, 30), washed(kMint, 2), 2)) << twice.at(40, 30);

    // Painting again bakes the remains into the base canvas and starts with an empty brush.
    item->applyMask(world(10 + 40, 10));
    EXPECT_FALSE(item->getEraseMode());
    EXPECT_EQ(item->getBrush().brush().dots().size(), 1u);
    Snapshot base(*item->getBaseCanvas()), live(*item->getLiveCanvas());
    EXPECT_TRUE(test::near(base.at(40, 30), washed(kMint, 2), 2)) << base.at(40, 30);
    EXPECT_EQ(live.at(40, 30), kClear);
    EXPECT_EQ(live.at(10, 10), rgba(kMint));
    // A further wash reaches the baked remains too.
    item->eraseMask(world(40, 30));
    EXPECT_TRUE(test::near(Snapshot(*item->getBaseCanvas()).at(40, 30), washed(kMint, 3), 2));
}

TEST_F(SpaItemTest, ARemovableLayerStartsWholeAndOnlyTheStampedSpotFades) {
    auto item = make("Spa/mask.png", false);
    EXPECT_EQ(item->getLiveCanvas(), nullptr);
    Snapshot start(*item->getBaseCanvas());
    EXPECT_EQ(start.at(0, 0), rgba(kMint));
    EXPECT_EQ(start.at(79, 59), rgba(kMint));
    item->eraseMask(world(40, 30));
    Snapshot after(*item->getBaseCanvas());
    EXPECT_TRUE(test::near(after.at(40, 30), washed(kMint, 1), 2)) << after.at(40, 30);
    EXPECT_EQ(after.at(2, 2), rgba(kMint)); // beyond the stamp's reach
    item->applyMask(world(40, 30));         // nothing to paint on; harmless
    EXPECT_TRUE(test::near(Snapshot(*item->getBaseCanvas()).at(40, 30), washed(kMint, 1), 2));
}

// The mask spread with a fast finger: the moves of one pick-up run together, gaps filled.
TEST_F(SpaItemTest, OnePickUpsMovesSpreadTheMaskAlongTheWayBetweenThem) {
    auto item = make("Spa/mask.png", true); // dots of radius 12
    item->beginStroke();
    item->applyMask(world(10 + 40, 30));
    item->applyMask(world(70 + 40, 30)); // 60 points in one move
    const std::vector<engine::Dot>& dots = item->getBrush().brush().dots();
    ASSERT_GE(dots.size(), 2u);
    for (size_t i = 1; i < dots.size(); ++i) {
        EXPECT_LE(dots[i].centre.distance(dots[i - 1].centre), 6.001f);
    }
    const Snapshot live(*item->getLiveCanvas());
    for (int x = 10; x <= 70; ++x) {
        EXPECT_EQ(live.at(x, 30), rgba(kMint)) << "at x " << x;
    }
}

TEST_F(SpaItemTest, ASpaDotLandsFortyPointsLeftOfAMakeupItemsDot) {
    auto spa = make("Lip/2.png", true, {3, 4}); // 60 x 40, like the makeup fixture
    auto lipstick = MakeupItem::create([] {
        auto record = maskableRecord();
        record["Mask Image Position Offset"] = "{3,4}";
        return record;
    }());
    auto holder = engine::Node::create();
    scene->addChild(holder);
    lipstick->addDefaultItem(holder.get(), nullptr);
    const Vec2 touch{123, 96};
    spa->applyMask(touch);
    lipstick->applyMask(touch);
    const Vec2 makeupDot = lipstick->getBrush().brush().dots().at(0).centre;
    const Vec2 spaDot = spa->getBrush().brush().dots().at(0).centre;
    EXPECT_EQ(makeupDot, (Vec2{123 - 70 - 3, 96 - 80 + 4}));
    EXPECT_EQ(spaDot, (Vec2{makeupDot.x - 40, makeupDot.y}));
    Snapshot shown(*spa->getLiveCanvas());
    EXPECT_EQ(shown.at(int(spaDot.x), int(spaDot.y)), rgba(kNavy));
    EXPECT_EQ(shown.at(int(makeupDot.x), int(makeupDot.y)), kClear);
}

} // namespace
