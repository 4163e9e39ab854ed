// The side bar's slide: a slide under way takes no new order, except the forced slide out of a
// page change, which must take the bar away even while it is still coming in, and a show during a
// slide out; the arrival sound only for a bar that came in.
#include "game/common/SideBar.h"

#include "engine/core/Node.h"
#include "support/SceneTest.h"

class SideBarTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        holder = engine::Node::create();
        scene->addChild(holder);
        bar.attach(holder.get(), "mfx/bar.mp3");
        bar.standOut();
    }
    std::shared_ptr<engine::Node> holder;
    SideBar bar;
};

TEST_F(SideBarTest, AHideWaitsForTheSlideButAForcedHideTakesTheBarOutAtOnce) {
    bar.show();
    run(0.2);
    bar.hide(); // still coming in: ignored
    EXPECT_TRUE(bar.shown());
    bar.forceHide(); // a page change
    EXPECT_FALSE(bar.shown());
    run(0.6);
    EXPECT_FALSE(bar.moving());
    EXPECT_FLOAT_EQ(holder->getPositionX(), 230);
    EXPECT_EQ(effects("mfx/bar.mp3"), 0u) << "the bar never came in";
    bar.show();
    run(0.6);
    EXPECT_FLOAT_EQ(holder->getPositionX(), 0);
    EXPECT_EQ(effects("mfx/bar.mp3"), 1u);
}

// A tool touched as the bar leaves (a page change, another tool) still opens its table: a show
// turns a slide out round, whichever way the slide out began.
TEST_F(SideBarTest, AShowDuringASlideOutBringsTheBarBackIn) {
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced slide out" : "slide out");
        bar.show();
        run(0.6);
        audio->clearEntries();
        forced ? bar.forceHide() : bar.hide();
        run(0.2);
        ASSERT_TRUE(bar.moving());
        bar.show();
        EXPECT_TRUE(bar.shown());
        run(0.6);
        EXPECT_FALSE(bar.moving());
        EXPECT_FLOAT_EQ(holder->getPositionX(), 0);
        EXPECT_EQ(effects("mfx/bar.mp3"), 1u);
        bar.hide();
        run(0.6);
    }
}
