// The autoplay's eyes: it touches only what a finger could — shown, on the screen and not clipped
// away by the table around it — and a run it cannot set up is refused plainly.
#include "app/Autoplay.h"

#include "app/autoplay/Player.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"

#include <gtest/gtest.h>

namespace {

// Checks which nodes the autoplay's player calls reachable and where it finds their centres, then
// that a run with an output folder it cannot create ends with code 1. Boxes hang either from a
// bare root node or from a 100 by 100 table whose data source supplies no cells. The Director is
// shared by the whole process, so the test sets the window size before measuring and resets it on
// both sides.
struct NoCells : engine::TableViewDataSource {
    size_t numberOfCellsInTableView(engine::TableView&) override { return 0; }
    engine::Size cellSizeForTable(engine::TableView&) override { return {10, 10}; }
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView&, size_t) override {
        return nullptr;
    }
};

// The anchor is the middle of the box, so `at` is also the centre the test expects. The box
// reaches 10 points each way: at x 350 it spans 340 to 360, wholly past a window 320 wide.
std::shared_ptr<engine::Node> box(engine::Vec2 at) {
    auto node = engine::Node::create();
    node->setContentSize({20, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(at);
    return node;
}

} // namespace

TEST(AutoplayPlayer, ReachesOnlyWhatAFingerCouldTouch) {
    engine::Director::get().reset();
    engine::Director::get().setWinSize({320, 480}); // half the design frame: boxes come back in design points
    auto root = engine::Node::create();
    NoCells cells;
    auto table = engine::TableView::create(&cells, {100, 100});
    engine::Node* clip = root->addChild(table);

    struct Case {
        const char* what;
        engine::Node* parent;
        engine::Vec2 at; // window points
        bool hidden;
        bool reachable;
    };
    const Case cases[] = {
        {"in the middle of the screen", root.get(), {160, 240}, false, true},
        {"off the right edge", root.get(), {350, 240}, false, false},
        {"below the bottom", root.get(), {160, -15}, false, false},
        {"hidden", root.get(), {160, 240}, true, false},
        {"in a table's view", clip, {50, 50}, false, true},
        {"in a table, scrolled out of its view", clip, {150, 50}, false, false},
    };
    for (const Case& c : cases) {
        engine::Node* node = c.parent->addChild(box(c.at));
        node->setVisible(!c.hidden);
        EXPECT_EQ(app::autoplay::Player::reachable(*node), c.reachable) << c.what;
        if (c.reachable) {
            const engine::Vec2 centre = app::autoplay::Player::centre(*node);
            // Window points double on the way to design points: 160, 240 becomes 320, 480, and 50,
            // 50 inside the table becomes 100, 100.
            EXPECT_NEAR(centre.x, c.at.x * 2, 0.01) << c.what;
            EXPECT_NEAR(centre.y, c.at.y * 2, 0.01) << c.what;
        }
    }
    engine::Director::get().reset();
}

TEST(Autoplay, ARunThatCannotBeSetUpIsRefused) {
    app::AutoplayOptions options;
    // Linux lets nobody create folders under /proc, not even root, so the setup fails for any user
    // who runs the tests.
    options.outDir = "/proc/velmora-autoplay-cannot-be-here";
    EXPECT_EQ(app::runAutoplay(options), 1);
}
