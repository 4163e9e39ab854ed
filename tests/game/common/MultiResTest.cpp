// Design-to-window scaling on the window sizes the game meets.
#include "game/common/MultiRes.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/TextureCache.h"
#include "support/SceneTest.h"

#include <gtest/gtest.h>

using engine::Director;
using engine::Node;

// Sets a window size on the Director, then checks the numbers MultiRes returns and the scales it
// leaves on fresh nodes. The factors are width / 640 and height / 960, and the rules differ in how
// they combine the two. The 540 variants divide the width by 540 instead.
class MultiResTest : public SceneTest {};

TEST_F(MultiResTest, DesignWindowIsIdentityExceptThe540Base) {
    Director::get().setWinSize({640, 960});
    EXPECT_EQ(MultiRes::getMultiResX(123.5f), 123.5f);
    EXPECT_EQ(MultiRes::getMultiResY(-7), -7);
    EXPECT_EQ(MultiRes::getMultiResAvg(20), 20);
    EXPECT_EQ(MultiRes::getMultiResStretch(320, 960), engine::Vec2(320, 960));
    // 540 × 640 / 540 = 640, so even the design window scales x under this base.
    EXPECT_FLOAT_EQ(MultiRes::getMultiResX540(540), 640);
    auto n = Node::create();
    MultiRes::doMultiResStretch(n.get());
    MultiRes::doMultiResAverage(n.get());
    MultiRes::doMultiResMin(n.get());
    MultiRes::doMultiResMax(n.get());
    EXPECT_EQ(n->getScaleX(), 1);
    EXPECT_EQ(n->getScaleY(), 1);
    // The node is still at scale 1, since the four rules above each multiplied by 1, so 640 / 540,
    // about 1.185, comes from this call alone.
    MultiRes::doMultiResStretch540(n.get());
    EXPECT_FLOAT_EQ(n->getScaleX(), 640.0f / 540.0f);
    EXPECT_EQ(n->getScaleY(), 1);
}

TEST_F(MultiResTest, TallAndWideWindowsPickTheRightAxis) {
    struct Case {
        float w, h;
        float min, max; // expected factor of the min and max rules
    };
    // The x and y factors are 1.6875 and 2 in the first case, 2.4 and about 2.133 in the second,
    // so the smaller one changes axis between them.
    const Case cases[] = {
        {1080, 1920, 1080.0f / 640.0f, 2.0f}, // taller than the design: min takes x
        {1536, 2048, 2048.0f / 960.0f, 2.4f}, // wider than the design: min takes y
    };
    for (const Case& c : cases) {
        Director::get().setWinSize({c.w, c.h});
        const float fx = c.w / 640.0f, fy = c.h / 960.0f;
        EXPECT_FLOAT_EQ(MultiRes::getMultiResAvg(1), (fx + fy) * 0.5f);
        EXPECT_FLOAT_EQ(MultiRes::getMultiResMin(1), c.min);
        EXPECT_FLOAT_EQ(MultiRes::getMultiResMax(1), c.max);
        auto n = Node::create();
        MultiRes::doMultiResMin(n.get());
        EXPECT_FLOAT_EQ(n->getScaleX(), c.min);
        EXPECT_FLOAT_EQ(n->getScaleY(), c.min);
        auto m = Node::create();
        MultiRes::doMultiResMax(m.get());
        EXPECT_FLOAT_EQ(m->getScaleY(), c.max);
    }
    Director::get().setWinSize({1080, 1920});
    EXPECT_FLOAT_EQ(MultiRes::getMultiResX540(1), 2.0f);
}

TEST_F(MultiResTest, RulesCompoundAndAverageMakesTheScaleUniform) {
    Director::get().setWinSize({1080, 1920});
    const float fx = 1080.0f / 640.0f, fy = 2.0f;
    auto n = Node::create();
    MultiRes::doMultiResStretch(n.get());
    MultiRes::doMultiResStretch(n.get());
    // A rule multiplies the scale already there, so two calls give 1.6875 × 1.6875, about 2.848,
    // on x and 2 × 2 = 4 on y. Calling a rule again on a node does not leave it unchanged.
    EXPECT_FLOAT_EQ(n->getScaleX(), fx * fx);
    EXPECT_FLOAT_EQ(n->getScaleY(), fy * fy);

    auto a = Node::create();
    a->setScale(2.0f, 0.5f);
    MultiRes::doMultiResAverage(a.get());
    // Each axis is scaled first and the mean taken afterwards: (2 × 1.6875 + 0.5 × 2) / 2 =
    // 2.1875, set on both axes.
    EXPECT_FLOAT_EQ(a->getScaleX(), (2.0f * fx + 0.5f * fy) * 0.5f);
    EXPECT_EQ(a->getScaleX(), a->getScaleY());

    // A window size change takes effect on the next call.
    Director::get().setWinSize({640, 960});
    EXPECT_EQ(MultiRes::getMultiResX(10), 10);
}

TEST_F(MultiResTest, PicturesOfTheTwiceSizeSetFromOneAndAQuarterPixelsAPointOnEitherAxis) {
    struct Case {
        float w, h;
        int scale;
    };
    // The larger of the two factors decides: 801 / 640 is just over 1.25 and gives 2, while 768 x
    // 1024 gives 1.2 and about 1.07 and stays at 1.
    const Case cases[] = {
        {640, 960, 1},   {320, 480, 1},  {800, 1200, 1}, // 1.25 exactly is still the 1x set
        {801, 960, 2},   {640, 1201, 2},                 // one axis past the threshold is enough
        {1080, 1920, 2}, {768, 1024, 1}, {1536, 2048, 2},
    };
    for (const Case& c : cases) {
        Director::get().setWinSize({c.w, c.h});
        EXPECT_EQ(MultiRes::pictureScale(), c.scale) << c.w << " x " << c.h;
        EXPECT_EQ(engine::TextureCache::shared().pictureScale(), c.scale) << "the cache follows the frame";
    }
}
