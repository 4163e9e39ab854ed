// Paint-to-reveal of makeup items, read back from the canvases: the picture shows exactly along the
// painted dots, a drag's dots join up however fast the finger, colours stack, erasers clear,
// removable layers start whole and are covered again, and the live canvas holds the same pixels as
// drawing every dot of the stroke again would.
#include "ItemFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/items/MakeupItem.h"

#include <cmath>

using namespace items_test;
using engine::Vec2;

namespace {

// Canvases of the fixture items are 60 x 40, centred at (100, 100): canvas point (x, y) is world
// point (70 + x, 80 + y).
Vec2 world(float x, float y) {
    return {70 + x, 80 + y};
}

// The expected colour of Lip/1.png at canvas point (x, y): rose above amber, right third clear.
test::Rgba lip1At(int x, int y) {
    if (x >= 40) {
        return kClear;
    }
    return rgba(y >= 20 ? kRose : kAmber);
}

class MakeupItemRevealTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        holder = engine::Node::create();
        scene->addChild(holder);
        page = engine::Node::create(); // kept off the stage: the applier follows the finger
    }

    std::shared_ptr<MakeupItem> place(engine::ValueMap record) {
        auto item = MakeupItem::create(std::move(record));
        item->addDefaultItem(holder.get(), page.get());
        return item;
    }

    // What the screen shows of the item's canvases, in canvas points.
    Snapshot screen() {
        auto target = engine::RenderTarget::create(200, 200);
        target->beginWithClear({0, 0, 0, 0});
        target->drawNode(*holder);
        target->end();
        return Snapshot(*target);
    }

    std::shared_ptr<engine::Node> holder, page;
};

// Compares every pixel of a canvas with what `expected` says, skipping pixels it leaves out (the
// rim of a dot, where coverage is partial); reports the first few differences.
void expectCanvas(const Snapshot& shot, const std::function<bool(int, int, test::Rgba&)>& expected,
                  const char* what) {
    int wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            test::Rgba want;
            if (!expected(x, y, want)) {
                continue;
            }
            const test::Rgba got = shot.at(x, y);
            if (!test::near(got, want, 1) && ++wrong <= 5) {
                ADD_FAILURE() << what << ": at (" << x << ", " << y << ") got " << got << ", expected "
                              << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

float nearest(int x, int y, const std::vector<Vec2>& centres) {
    float best = 1e9f;
    for (const Vec2 c : centres) {
        best = std::min(best, std::hypot(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y));
    }
    return best;
}

TEST_F(MakeupItemRevealTest, AMaskableItemShowsItsPictureExactlyUnderThePaintedDots) {
    auto item = place(maskableRecord());
    ASSERT_NE(item->getRTexture(), nullptr);
    ASSERT_NE(item->getBaseCanvas(), nullptr);
    EXPECT_EQ(item->getRTexture()->pixelWidth(), 60);
    EXPECT_EQ(item->getRTexture()->pixelHeight(), 40);
    EXPECT_EQ(item->getRTexture()->getPosition(), (Vec2{100, 100}));
    EXPECT_EQ(item->getRTexture()->getLocalZOrder(), 4);

    // One dot on the rose, one on the amber, one over the picture's transparent third.
    const std::vector<Vec2> dots{{15, 30}, {15, 10}, {52, 20}};
    for (const Vec2 d : dots) {
        item->applyMask(world(d.x, d.y));
    }
    const Snapshot live(*item->getRTexture());
    expectCanvas(
        live,
        [&](int x, int y, test::Rgba& want) {
            const float d = nearest(x, y, dots);
            if (d < 5.5f) {
                want = lip1At(x, y);
                return true;
            }
            want = kClear;
            return d > 6.5f;
        },
        "live canvas");
    EXPECT_FALSE(live.showsWhite());
    expectCanvas(
        Snapshot(*item->getBaseCanvas()),
        [](int, int, test::Rgba& want) {
            want = kClear;
            return true;
        },
        "base canvas while painting");
    EXPECT_TRUE(audio->entries().empty()); // painting itself is silent
}

// A finger fast enough to cross the lips in two moves: within a drag the dots run along the way,
// at most half the brush's radius apart; a new drag does not join on to the last one.
TEST_F(MakeupItemRevealTest, ADragsDotsRunAlongTheWayBetweenItsMovePointsHoweverFarApart) {
    auto item = place(maskableRecord()); // dots of radius 6
    item->setUpApplierPrefs();
    item->applyMask(world(5, 30));
    item->applyMask(world(55, 30)); // 50 points in one move
    item->putBackApplier();
    item->setUpApplierPrefs();
    item->applyMask(world(5, 10));
    item->applyMask(world(5, 16));
    item->putBackApplier();

    const std::vector<engine::Dot>& dots = item->getBrush().brush().dots();
    ASSERT_GE(dots.size(), 4u);
    EXPECT_EQ(dots.front().centre, (Vec2{5, 30}));
    for (size_t i = 1; i < dots.size(); ++i) {
        const float gap = dots[i].centre.distance(dots[i - 1].centre);
        if (dots[i].centre == Vec2{5, 10}) {
            continue; // the second drag starts afresh
        }
        EXPECT_LE(gap, 3.001f) << "between dots " << i - 1 << " and " << i;
    }
    const Snapshot live(*item->getRTexture());
    for (int x = 5; x <= 55; ++x) {
        const test::Rgba want = lip1At(x, 30);
        EXPECT_TRUE(test::near(live.at(x, 30), want, 1)) << "along the first drag at x " << x;
    }
    for (int y = 10; y <= 16; ++y) {
        EXPECT_TRUE(test::near(live.at(5, y), lip1At(5, y), 1)) << "along the second drag at y " << y;
    }
    // Nothing between the end of the first drag and the start of the second.
    EXPECT_EQ(live.at(30, 20), kClear);
    EXPECT_EQ(live.at(45, 15), kClear);
}

TEST_F(MakeupItemRevealTest, ASecondColourShowsOnlyOnItsPathAndTheFirstStaysWhereItWasPainted) {
    auto item = place(maskableRecord());
    std::vector<Vec2> first, second;
    for (float x = 5; x <= 35; x += 3) {
        first.push_back({x, 30});
        item->applyMask(world(x, 30));
    }
    item->applySubItem(2, true);
    EXPECT_EQ(item->getSelectedSubItemNum(), 2);
    EXPECT_TRUE(item->getBrush().brush().dots().empty()); // a colour change starts a new brush
    expectCanvas(
        Snapshot(*item->getRTexture()),
        [](int, int, test::Rgba& want) {
            want = kClear;
            return true;
        },
        "live canvas after the colour change");

    for (float y = 5; y <= 35; y += 3) {
        second.push_back({20, y});
        item->applyMask(world(20, y));
    }
    ASSERT_EQ(item->getBrush().brush().dots().size(), second.size());
    // Base: the first colour, baked upright (rose stays above amber).
    expectCanvas(
        Snapshot(*item->getBaseCanvas()),
        [&](int x, int y, test::Rgba& want) {
            const float d = nearest(x, y, first);
            want = d < 5.5f ? lip1At(x, y) : kClear;
            return d < 5.5f || d > 6.5f;
        },
        "base canvas");
    // Screen: the second colour along its own path, over the first where they cross.
    const Snapshot shown = screen();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const float d1 = nearest(x, y, first), d2 = nearest(x, y, second);
            test::Rgba want;
            if (d2 < 5.5f) {
                want = rgba(kNavy);
            } else if (d2 > 6.5f && d1 < 5.5f) {
                want = lip1At(x, y);
            } else if (d2 > 6.5f && d1 > 6.5f) {
                want = kClear;
            } else {
                continue;
            }
            const test::Rgba got = shown.at(70 + x, 80 + y);
            ASSERT_TRUE(test::near(got, want, 1)) << "screen at canvas (" << x << ", " << y << "): " << got;
        }
    }
    EXPECT_TRUE(audio->entries().empty()); // no sound for a maskable item's colours
}

TEST_F(MakeupItemRevealTest, AnEraserClearsUnderItsDotsAndTheAreaStaysClearUntilPaintedAgain) {
    auto item = place(maskableRecord());
    for (float x = 5; x <= 35; x += 3) {
        item->applyMask(world(x, 30));
    }
    item->eraseSelected();
    EXPECT_TRUE(item->getEraseMode());
    EXPECT_EQ(item->getSelectedSubItemNum(), 1);
    EXPECT_EQ(Snapshot(*item->getBaseCanvas()).at(12, 30), rgba(kRose)); // baked before erasing
    EXPECT_EQ(Snapshot(*item->getRTexture()).at(12, 30), kClear);

    item->eraseMakeup(world(12, 30), 8);
    Snapshot base(*item->getBaseCanvas());
    EXPECT_EQ(base.at(12, 30), kClear);
    EXPECT_EQ(base.at(12, 36), kClear);
    EXPECT_EQ(base.at(30, 30), rgba(kRose)); // outside the eraser's dot
    item->eraseMakeup(world(12, 30), 8);     // the same dot again changes nothing
    EXPECT_EQ(Snapshot(*item->getBaseCanvas()).pixels, base.pixels);

    // Painting elsewhere with the same colour leaves the erased area clear...
    item->applyMask(world(30, 10));
    EXPECT_FALSE(item->getEraseMode());
    ASSERT_EQ(item->getBrush().brush().dots().size(), 1u);
    Snapshot shown = screen();
    EXPECT_EQ(shown.at(70 + 12, 80 + 30), kClear);
    EXPECT_EQ(shown.at(70 + 30, 80 + 10), rgba(kAmber));
    EXPECT_EQ(shown.at(70 + 30, 80 + 30), rgba(kRose));
    // ...until the applier passes over it again.
    item->applyMask(world(12, 30));
    EXPECT_EQ(screen().at(70 + 12, 80 + 30), rgba(kRose));
}

TEST_F(MakeupItemRevealTest, ARemovableItemStartsWholeIsClearedDotByDotAndIsCoveredWholeAgain) {
    auto item = place(removableRecord());
    EXPECT_EQ(item->getRTexture(), nullptr);
    ASSERT_NE(item->getBaseCanvas(), nullptr);
    const auto whole = [](engine::Color4B c) {
        return [c](int, int, test::Rgba& want) {
            want = rgba(c);
            return true;
        };
    };
    expectCanvas(Snapshot(*item->getBaseCanvas()), whole(kGreen), "start");

    item->eraseSelected();
    std::vector<Vec2> erased;
    for (const Vec2 d : {Vec2{15, 20}, Vec2{45, 20}}) {
        erased.push_back(d);
        item->eraseMakeup(world(d.x, d.y), 6);
        expectCanvas(
            Snapshot(*item->getBaseCanvas()),
            [&](int x, int y, test::Rgba& want) {
                const float d = nearest(x, y, erased);
                want = d < 5.5f ? kClear : rgba(kGreen);
                return d < 5.5f || d > 6.5f;
            },
            "erasing");
    }

    item->applySubItem(2, true);
    expectCanvas(Snapshot(*item->getBaseCanvas()), whole(kViolet), "another sub-item");
    EXPECT_TRUE(audio->entries().empty());
    EXPECT_EQ(item->getBrush().coverage(), nullptr); // erasing brushes keep no extra canvas

    // The bride figure changes: a new canvas sized by the new picture replaces the old one.
    item->eraseMakeup(world(30, 20), 6);
    engine::RenderTarget* old = item->getBaseCanvas();
    item->resetRemovableItem(3);
    ASSERT_NE(item->getBaseCanvas(), old);
    EXPECT_EQ(item->getBaseCanvas()->getParent(), holder.get());
    EXPECT_EQ(holder->getChildrenCount(), 1u); // the old canvas has left
    EXPECT_EQ(item->getBaseCanvas()->getLocalZOrder(), 1);
    EXPECT_EQ(item->getBaseCanvas()->pixelWidth(), 50);
    EXPECT_EQ(item->getBaseCanvas()->pixelHeight(), 30);
    EXPECT_EQ(item->getSelectedSubItemNum(), 2); // resetting does not choose a sub-item
    expectCanvas(Snapshot(*item->getBaseCanvas()), whole(kNavy), "reset");
}

// The live canvas keeps the brush's coverage instead of redrawing every dot; this pins that it is
// the same picture, pixel for pixel, as drawing the whole (turned) brush again after every move.
TEST_F(MakeupItemRevealTest, EveryMoveGivesThePixelsOfRedrawingTheWholeBrush) {
    test::writePicture(root, "Grad/1.png", 60, 40, [](int x, int y) {
        return engine::Color4B{uint8_t(x * 4), uint8_t(y * 6), 128, uint8_t(120 + x * 2)};
    });
    engine::ValueMap record = maskableRecord();
    record["Subitems Name Prefix"] = "Grad/";
    record["Mask Image Rotation"] = 25.0;
    record["Mask Image Position Offset"] = "{3,-2}";
    auto item = place(record);
    ASSERT_FLOAT_EQ(item->getBrush().brush().getRotation(), 25);

    auto reference = engine::RenderTarget::create(60, 40);
    const auto redrawAll = [&] {
        auto all = engine::DotBrush::create(item->getBrush().brush().getBlendFunc());
        all->setRotation(item->getBrush().brush().getRotation());
        for (const engine::Dot& dot : item->getBrush().brush().dots()) {
            all->addDot(dot.centre, dot.radius, dot.colour);
        }
        reference->beginWithClear({0, 0, 0, 0});
        reference->drawNode(*all);
        reference->drawNode(*item->getItemSprite());
        reference->end();
        return reference->readPixels();
    };
    engine::Random::seed(5);
    const std::vector<int> checks{1, 2, 3, 10, 60, 200};
    for (int move = 1; move <= 200; ++move) {
        const float x = float(engine::Random::next() % 80) - 10, y = float(engine::Random::next() % 60) - 10;
        item->applyMask(world(x, y));
        if (std::find(checks.begin(), checks.end(), move) != checks.end()) {
            ASSERT_EQ(item->getRTexture()->readPixels(), redrawAll()) << "after move " << move;
        }
    }
    EXPECT_EQ(item->getBrush().brush().dots().size(), 200u); // the brush still knows every dot
}

// What one move draws does not grow with the stroke: the same triangles after 10 dots as after
// 2,000 (counted, not timed; the benchmark times it).
TEST_F(MakeupItemRevealTest, OneMoveDrawsTheSameWhateverTheLengthOfTheStroke) {
    auto item = place(maskableRecord());
    const auto trianglesOfOneMove = [&] {
        renderer().resetStats();
        item->applyMask(world(30, 20));
        return renderer().stats().triangles;
    };
    for (int i = 0; i < 9; ++i) {
        item->applyMask(world(float(i * 5), 10));
    }
    const uint64_t early = trianglesOfOneMove();
    for (int i = 0; i < 1990; ++i) {
        item->applyMask(world(float(i % 60), float(i % 40)));
    }
    EXPECT_GT(early, 0u);
    EXPECT_EQ(trianglesOfOneMove(), early);
    EXPECT_EQ(item->getBrush().brush().dots().size(), 2001u);
}

// Within a drag too: a move of a given length draws the same triangles (its own dots and the
// canvas) after a short stroke as after a long one.
TEST_F(MakeupItemRevealTest, InADragOneMoveDrawsTheSameWhateverTheLengthOfTheStroke) {
    auto item = place(maskableRecord());
    item->setUpApplierPrefs();
    float x = 5;
    const auto step = [&] {
        x = x >= 50 ? 5 : x + 15; // 15 points a move, back and forth across the canvas
        item->applyMask(world(x, 20));
    };
    const auto trianglesOfOneMove = [&] {
        x = 5;
        item->applyMask(world(x, 20));
        renderer().resetStats();
        step();
        return renderer().stats().triangles;
    };
    for (int i = 0; i < 3; ++i) {
        step();
    }
    const size_t short_ = item->getBrush().brush().dots().size();
    const uint64_t early = trianglesOfOneMove();
    while (item->getBrush().brush().dots().size() < 2000) {
        step();
    }
    EXPECT_LT(short_, 20u);
    EXPECT_GT(early, 0u);
    EXPECT_EQ(trianglesOfOneMove(), early);
}

// Canvases are as large as their picture and a move redraws the live one whole, so a picture
// wider or taller than any surface needs (2048) is refused with one warning naming it: the
// canvases stay one pixel however the item is painted, erased or reset. One at the bound is a
// canvas of its own size.
TEST_F(MakeupItemRevealTest, APictureLargerThanAnySurfaceNeedsLeavesItsCanvasesOnePixel) {
    struct Case {
        const char* folder;
        int width, height;
        bool maskable, refused;
    };
    for (const Case& c : {Case{"Wide", 2049, 4, true, true}, Case{"Tall", 4, 3000, false, true},
                          Case{"Bound", 2048, 4, true, false}, Case{"BoundLayer", 4, 2048, false, false}}) {
        SCOPED_TRACE(c.folder);
        const std::string picture = std::string(c.folder) + "/1.png";
        writeSolid(root, picture, c.width, c.height, kNavy);
        engine::ValueMap record = c.maskable ? maskableRecord() : removableRecord();
        record["Subitems Name Prefix"] = std::string(c.folder) + "/";
        engine::LogCapture log;
        auto item = place(record);
        ASSERT_NE(item->getBaseCanvas(), nullptr);
        if (c.maskable) {
            item->setUpApplierPrefs();
            for (const Vec2 at : {Vec2{2, 2}, Vec2{1500, 2}, Vec2{2, 2}}) {
                item->applyMask(world(at.x, at.y));
            }
            item->putBackApplier();
            ASSERT_NE(item->getRTexture(), nullptr);
        } else {
            item->eraseSelected();
            item->eraseMakeup(world(2, 2), 6);
            item->resetRemovableItem(1);
        }
        const int w = c.refused ? 1 : c.width, h = c.refused ? 1 : c.height;
        for (const engine::RenderTarget* canvas :
             {item->getBaseCanvas(), item->getRTexture(), item->getBrush().coverage()}) {
            if (canvas) {
                EXPECT_EQ(canvas->pixelWidth(), w);
                EXPECT_EQ(canvas->pixelHeight(), h);
            }
        }
        EXPECT_EQ(log.count(engine::LogLevel::Warning, picture), c.refused ? 1 : 0)
            << log.above(engine::LogLevel::Warning);
    }
}

} // namespace
