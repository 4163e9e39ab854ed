// Table views under touches: which cells exist where, taps against drags, reuse of cells that
// scroll out, reloads, switching touch off, and drawing clipped to the view.
#include "engine/ui/TableView.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "support/Headless.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Cells of one size; each cell's tag is the index it was last filled for.
class Cells : public TableViewDataSource, public TableViewDelegate {
public:
    size_t count = 10;
    Size size{100, 100};
    int made = 0;
    int reused = 0;
    std::vector<size_t> touched;

    size_t numberOfCellsInTableView(TableView&) override { return count; }
    Size cellSizeForTable(TableView&) override { return size; }
    std::shared_ptr<TableViewCell> tableCellAtIndex(TableView& table, size_t idx) override {
        auto cell = table.dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        cell->setTag(int(idx));
        return cell;
    }
    void tableCellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.getIdx()); }
};

class TableViewTest : public StageTest {
protected:
    // A view of 100 x 250 at (50, 100): cells 0 and 1 whole and half of cell 2 at the start.
    TableView* addTable(TableView::Direction direction = TableView::Direction::Vertical,
                        Size view = {100, 250}) {
        auto t = TableView::create(&cells, view);
        t->setDelegate(&cells);
        t->setDirection(direction);
        t->setPosition(50, 100);
        t->reloadData();
        return scene->add(t);
    }
    std::set<size_t> shown(const TableView& t) const {
        std::set<size_t> out;
        for (size_t i = 0; i < cells.count; ++i) {
            if (TableViewCell* c = t.cellAtIndex(i)) {
                EXPECT_EQ(c->getTag(), int(i)) << "cell " << i << " filled for another index";
                EXPECT_EQ(c->getIdx(), i);
                out.insert(i);
            }
        }
        EXPECT_EQ(t.getContainer()->getChildrenCount(), out.size()) << "only shown cells are children";
        return out;
    }
    static EventDispatcher& input() { return Director::get().dispatcher(); }
    static void drag(Vec2 from, Vec2 to, int steps = 5) {
        input().touchBegan(from);
        for (int i = 1; i <= steps; ++i) {
            input().touchMoved(from + (to - from) * (float(i) / float(steps)));
        }
        input().touchEnded(to);
    }
    static void tap(Vec2 at) {
        input().touchBegan(at);
        input().touchEnded(at);
    }
    Cells cells;
};

TEST_F(TableViewTest, VerticalCellsFillFromTheTopOfTheView) {
    TableView* t = addTable();
    EXPECT_EQ(t->kind(), std::string("table"));
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1, 2}));
    // Cell 0's top edge is the view's top edge (world y 350), cell 1 right below it.
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 100}), Vec2(50, 350));
    EXPECT_EQ(t->cellAtIndex(1)->convertToWorldSpace({0, 100}), Vec2(50, 250));
    EXPECT_EQ(t->cellAtIndex(0)->getContentSize(), (Size{100, 100}));
}

TEST_F(TableViewTest, HorizontalCellsFillFromTheLeft) {
    TableView* t = addTable(TableView::Direction::Horizontal, {250, 100});
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 0}), Vec2(50, 100));
    EXPECT_EQ(t->cellAtIndex(2)->convertToWorldSpace({0, 0}), Vec2(250, 100));
    drag({280, 150}, {130, 150}); // 150 to the left: content 150..400 in view
    EXPECT_EQ(shown(*t), (std::set<size_t>{1, 2, 3}));
    tap({60, 150}); // the left edge of the view now shows cell 1
    EXPECT_EQ(cells.touched, (std::vector<size_t>{1}));
}

TEST_F(TableViewTest, ATapTellsTheDelegateAndADragScrollsInstead) {
    TableView* t = addTable();
    tap({100, 300}); // cell 0
    tap({100, 200}); // cell 1
    EXPECT_EQ(cells.touched, (std::vector<size_t>{0, 1}));

    // A wobble within the slop is still a tap.
    input().touchBegan({100, 200});
    input().touchMoved({104, 203});
    input().touchEnded({104, 203});
    EXPECT_EQ(cells.touched.size(), 3u);
    EXPECT_EQ(t->getContentOffset(), t->minContentOffset()) << "a tap does not scroll";

    // Going down on one cell and coming up on its neighbour is no tap, even within the slop.
    input().touchBegan({100, 247});
    input().touchMoved({100, 253});
    input().touchEnded({100, 253});
    EXPECT_EQ(cells.touched.size(), 3u);

    // Upwards by 60: the content follows the finger and nothing is tapped, even though the
    // finger ends up over a cell.
    const Vec2 before = t->getContentOffset();
    drag({100, 200}, {100, 260});
    EXPECT_EQ(cells.touched.size(), 3u);
    EXPECT_GT(t->getContentOffset().y, before.y + 40);
    EXPECT_LE(t->getContentOffset().y, before.y + 60);
    EXPECT_EQ(t->getContentOffset().x, 0) << "a vertical table scrolls only vertically";
}

TEST_F(TableViewTest, ScrollingStopsAtBothEnds) {
    TableView* t = addTable();
    drag({100, 200}, {100, 150}); // pulling down at the top
    EXPECT_EQ(t->getContentOffset(), t->minContentOffset());
    for (int i = 0; i < 10; ++i) {
        drag({100, 110}, {100, 340});
    }
    EXPECT_EQ(t->getContentOffset(), t->maxContentOffset());
    EXPECT_EQ(shown(*t), (std::set<size_t>{7, 8, 9}));
    // The last cell's bottom is the view's bottom.
    EXPECT_EQ(t->cellAtIndex(9)->convertToWorldSpace({0, 0}), Vec2(50, 100));
}

TEST_F(TableViewTest, CellsThatScrollOutAreReusedForTheOnesComingIn) {
    cells.count = 200;
    TableView* t = addTable();
    std::set<size_t> everShown;
    for (int i = 0; i < 60; ++i) {
        drag({100, 110}, {100, 300 + float(i % 3) * 17});
        const auto now = shown(*t);
        everShown.insert(now.begin(), now.end());
        ASSERT_LE(now.size(), 4u);
    }
    EXPECT_GT(everShown.size(), 80u) << "the drags went a long way down";
    EXPECT_LE(cells.made, 5) << "every cell beyond the first screenful is a reused one";
    EXPECT_GT(cells.reused, 75);
    EXPECT_EQ(size_t(cells.made), shown(*t).size() + t->freeCellCount());
}

TEST_F(TableViewTest, ReloadAsksAgainReusesTheCellsAndGoesBackToTheStart) {
    TableView* t = addTable();
    drag({100, 110}, {100, 340});
    cells.count = 2;
    cells.size = {100, 50};
    const int madeBefore = cells.made;
    t->reloadData();
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1}));
    EXPECT_EQ(cells.made, madeBefore) << "the cells shown before are reused";
    EXPECT_EQ(t->numberOfCells(), 2u);
    // Content shorter than the view sits at its top and does not scroll.
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 50}), Vec2(50, 350));
    drag({100, 300}, {100, 200});
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 50}), Vec2(50, 350));

    cells.count = 0;
    t->reloadData();
    EXPECT_TRUE(shown(*t).empty());
    tap({100, 300});
    EXPECT_TRUE(cells.touched.empty());
}

TEST_F(TableViewTest, TouchesOutsideTheViewOrWithTouchOffAreLeftToOthers) {
    TableView* t = addTable();
    int behind = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&behind](const Touch&) {
        ++behind;
        return true;
    };
    Director::get().dispatcher().addTouchListener(listener, 1);

    tap({100, 300});
    EXPECT_EQ(behind, 0) << "a touch in the view is swallowed";
    tap({100, 360}); // above the view, where cell 0 would continue
    EXPECT_EQ(behind, 1);

    t->setTouchEnabled(false);
    const Vec2 offset = t->getContentOffset();
    drag({100, 200}, {100, 300});
    tap({100, 300});
    EXPECT_EQ(behind, 3);
    EXPECT_EQ(t->getContentOffset(), offset) << "no scrolling with touch off";
    EXPECT_EQ(cells.touched, (std::vector<size_t>{0})) << "no taps with touch off";

    t->setTouchEnabled(true);
    t->setVisible(false);
    tap({100, 300});
    EXPECT_EQ(behind, 4) << "a hidden table takes no touches";
}

TEST_F(TableViewTest, ADelegateMayRemoveTheTableWhenTold) {
    struct Remover : Cells {
        void tableCellTouched(TableView& table, TableViewCell&) override { table.removeFromParent(); }
    } remover;
    auto t = TableView::create(&remover, {100, 250});
    t->setDelegate(&remover);
    t->setPosition(50, 100);
    t->reloadData();
    std::weak_ptr<Node> watch = t;
    scene->addChild(std::move(t));
    tap({100, 300});
    EXPECT_TRUE(watch.expired());
}

using TableViewDrawTest = test::HeadlessTest;

TEST_F(TableViewDrawTest, DrawingIsClippedToTheView) {
    // Cells wider and taller than the view, each filled with an opaque picture.
    struct Big : Cells {
        std::shared_ptr<TableViewCell> tableCellAtIndex(TableView& table, size_t idx) override {
            auto cell = Cells::tableCellAtIndex(table, idx);
            cell->removeAllChildren();
            auto fill = Sprite::createWithTexture(test::solidTexture(200, 60, {220, 40, 60, 255}));
            fill->setAnchorPoint({0, 0});
            fill->setPosition(-50, 0);
            cell->addChild(fill);
            return cell;
        }
    } big;
    big.count = 3;
    big.size = {40, 60};
    auto canvas = RenderTarget::create(100, 100);
    auto root = Node::create();
    auto table = TableView::create(&big, {40, 50});
    table->setPosition(30, 20); // the view covers x 30..70, y 20..70
    table->reloadData();
    root->addChild(table);
    canvas->beginWithClear({0, 0, 0, 0});
    canvas->drawNode(*root);
    canvas->end();
    const auto px = canvas->readPixels();
    const auto at = [&px](int x, int y) { return test::pixelAt(px, 100, x, 99 - y); };
    EXPECT_TRUE(test::near(at(50, 45), {220, 40, 60, 255})) << at(50, 45);
    for (auto [x, y] : {std::pair{25, 45}, {75, 45}, {50, 15}, {50, 75}}) {
        EXPECT_EQ(at(x, y).a, 0) << "drawn outside the view at " << x << ", " << y << ": " << at(x, y);
    }
}

} // namespace
