// The soft ends of a thumbnail strip: a fade lies over each end of the view behind which cells
// are hidden, and only while they are; it covers the cells, not the whole view, so a view taller
// than its cells puts no cream bar over what lies above them.
#include "game/common/ThumbnailCells.h"

#include "engine/core/Node.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "support/SceneTest.h"

#include <vector>

namespace {

class Strip : public engine::TableViewDataSource {
public:
    Strip(size_t count, engine::Size cell) : count_(count), cell_(cell) {}
    size_t numberOfCellsInTableView(engine::TableView&) override { return count_; }
    engine::Size cellSizeForTable(engine::TableView&) override { return cell_; }
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t) override {
        return ThumbnailCells::cell(table, "ThaalScene/Thaals/Thumbnails/1.png");
    }

private:
    size_t count_;
    engine::Size cell_;
};

} // namespace

class ThumbnailCellsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        holder = engine::Node::create();
        scene->addChild(holder);
    }
    // The fades in the table's parent, the one over cell 0's end first.
    std::vector<engine::Node*> fades() const {
        std::vector<engine::Node*> found;
        for (const auto& child : holder->getChildren()) {
            if (child->getTag() == ThumbnailCells::kFadeTag) {
                found.push_back(child.get());
            }
        }
        return found;
    }
    std::shared_ptr<engine::Node> holder;
};

TEST_F(ThumbnailCellsTest, AFadeCoversEachEndWithCellsBehindItAndOnlyThen) {
    struct Case {
        const char* name;
        bool vertical;
        size_t cells;
        engine::Size view, cell;
        bool overflows;
    };
    const Case cases[] = {
        {"a row longer than its view", false, 5, {500, 200}, {180, 120}, true},
        {"a row that fits", false, 2, {500, 200}, {180, 120}, false},
        {"a column longer than its view", true, 6, {130, 510}, {120, 150}, true},
        {"a column that fits", true, 3, {130, 510}, {120, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->removeAllChildren();
        Strip strip(c.cells, c.cell);
        engine::TableView* table =
            ThumbnailCells::addTable(holder.get(), &strip, nullptr, c.view, {40, 20}, 3, c.vertical);
        const std::vector<engine::Node*> ends = fades();
        ASSERT_EQ(ends.size(), 2u);
        for (engine::Node* fade : ends) {
            EXPECT_EQ(fade->getLocalZOrder(), 4); // over the table
            const engine::Rect box = fade->getBoundingBox();
            // Across the strip the fade is as wide as the cells, not the view; along it a little.
            if (c.vertical) {
                EXPECT_NEAR(box.size.width, c.cell.width, 1e-3);
                EXPECT_NEAR(box.minX(), 40, 1e-3);
                EXPECT_LE(box.size.height, c.view.height / 4 + 1e-3);
            } else {
                EXPECT_NEAR(box.size.height, c.cell.height, 1e-3);
                EXPECT_NEAR(box.minY(), 20, 1e-3);
                EXPECT_LE(box.size.width, c.view.width / 4 + 1e-3);
            }
        }
        // At the start nothing is hidden before cell 0; later cells are when the strip overflows.
        run(0.02);
        EXPECT_FALSE(ends[0]->isVisible());
        EXPECT_EQ(ends[1]->isVisible(), c.overflows);
        // Scrolled to its far end: the other way round.
        const engine::Vec2 far = c.vertical ? table->maxContentOffset() : table->minContentOffset();
        table->setContentOffset(far);
        run(0.02);
        EXPECT_EQ(ends[0]->isVisible(), c.overflows);
        EXPECT_FALSE(ends[1]->isVisible());
        // Half way both ends hide cells.
        if (c.overflows) {
            const engine::Vec2 lo = table->minContentOffset(), hi = table->maxContentOffset();
            table->setContentOffset({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
            run(0.02);
            EXPECT_TRUE(ends[0]->isVisible());
            EXPECT_TRUE(ends[1]->isVisible());
        }
        // A hidden table shows no fades.
        table->setVisible(false);
        run(0.02);
        EXPECT_FALSE(ends[0]->isVisible());
        EXPECT_FALSE(ends[1]->isVisible());
    }
}
