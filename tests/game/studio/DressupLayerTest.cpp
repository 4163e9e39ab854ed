// The dress-up layer on its own, over five plain dress-up items (and a second necklace piece that
// shares its category): the first category shows selected with the dress's sub-items, a category
// touch moves the selection and clears the sub-item choice, the same cell twice applies once, a
// plain item's category changes together, and a hidden or disabled layer ignores its cells.
#include "game/studio/DressupLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Value.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/ThumbnailCells.h"
#include "game/items/MakeupItem.h"
#include "support/SceneTest.h"

namespace {

// A plain item whose sub-item n shows "Dressup/<code>/<n>.png"; its cells borrow the car's
// thumbnails, which every build has.
std::shared_ptr<MakeupItem> plainItem(int code, int category, int subItems) {
    engine::ValueMap record{
        {"Item Code", engine::Value(code)},
        {"Category Code", engine::Value(category)},
        {"Subitems Count", engine::Value(subItems)},
        {"Subitems Name Prefix", engine::Value("Dressup/" + std::to_string(code) + "/")},
        {"Thumbnails Name Prefix", engine::Value("CarScene/Colors/Thumbnails/")},
        {"Position", engine::Value("{100, 100}")},
        // The dress sparkles and sounds its magic when put on.
        {"Has Paritcles", engine::Value(category == 120)},
        {"Particles Name", engine::Value("MakeupScene/dressblink.plist")},
    };
    return MakeupItem::create(std::move(record));
}

std::string shown(const MakeupItem& item) {
    return item.getItemSprite() ? item.getItemSprite()->picturePath() : "";
}

std::string pictureIn(engine::TableView& table, size_t index) {
    engine::TableViewCell* cell = table.cellAtIndex(index);
    engine::Node* picture = cell ? ThumbnailCells::picture(*cell) : nullptr;
    return picture ? picture->picturePath() : "";
}

} // namespace

class DressupLayerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (auto item : {plainItem(120, 120, 6), plainItem(125, 125, 5), plainItem(127, 127, 5),
                          plainItem(124, 124, 4), plainItem(128, 124, 4), plainItem(123, 123, 4)}) {
            item->addDefaultItem(scene.get(), nullptr);
            items.push_back(item);
        }
        auto made = DressupLayer::create();
        ASSERT_NE(made, nullptr);
        layer = made.get();
        scene->addChild(std::move(made), 5);
        layer->makeupScene = scene.get();
        layer->items = items;
        layer->initScreen();
        layer->setVisible(false);
        layer->displaySubItems();
    }
    // Dress-up starts.
    void showLayer() {
        layer->setVisible(true);
        layer->enableDressupItems();
    }
    MakeupItem& item(size_t index) { return *items[index]; }

    MakeupItemList items;
    DressupLayer* layer = nullptr;
};

TEST_F(DressupLayerTest, BeforeAnyTouchTheFirstCategoryShowsSelectedWithTheDressesSubItems) {
    EXPECT_EQ(pictureIn(*layer->categoryTable, 0), "DressupScene/items btns/1s.png");
    for (size_t i = 1; i < DressupLayer::kCategoryCount; ++i) {
        EXPECT_EQ(pictureIn(*layer->categoryTable, i),
                  "DressupScene/items btns/" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(layer->currentItem, &item(0));
    EXPECT_EQ(layer->subItemsTable->numberOfCells(), 6u);
    EXPECT_EQ(pictureIn(*layer->subItemsTable, 1), "CarScene/Colors/Thumbnails/2.png");
    EXPECT_FALSE(layer->background->isVisible());
    EXPECT_EQ(layer->background->getParent(), scene.get());
    EXPECT_EQ(layer->background->picturePath(), "FinalScene/bgs/1.png");
    showLayer();
    EXPECT_TRUE(layer->background->isVisible());
}

TEST_F(DressupLayerTest, ACategoryTouchMovesTheSelectionAndClearsTheSubItemChoice) {
    showLayer();
    test::tapCell(*layer->subItemsTable, 1);
    EXPECT_EQ(shown(item(0)), "Dressup/120/2.png");

    run(0.2);
    test::tapCell(*layer->categoryTable, 1); // hair
    EXPECT_EQ(pictureIn(*layer->categoryTable, 0), "DressupScene/items btns/1.png");
    EXPECT_EQ(pictureIn(*layer->categoryTable, 1), "DressupScene/items btns/2s.png");
    EXPECT_EQ(layer->currentItem, &item(1));
    EXPECT_EQ(layer->subItemsTable->numberOfCells(), 5u);
    // The same cell index as the dress's last choice still applies to the hair.
    test::tapCell(*layer->subItemsTable, 1);
    EXPECT_EQ(shown(item(1)), "Dressup/125/2.png");
    EXPECT_EQ(shown(item(0)), "Dressup/120/2.png");

    run(0.2);
    test::tapCell(*layer->categoryTable, 4); // bangles
    EXPECT_EQ(pictureIn(*layer->categoryTable, 1), "DressupScene/items btns/2.png");
    EXPECT_EQ(pictureIn(*layer->categoryTable, 4), "DressupScene/items btns/5s.png");
    EXPECT_EQ(layer->currentItem, &item(5));
    EXPECT_EQ(effects("mfx/itemapply.mp3"), 4u); // every cell touch
}

TEST_F(DressupLayerTest, TheSameCellTwiceAppliesOnceAndAPlainCategoryChangesTogether) {
    showLayer();
    test::tapCell(*layer->subItemsTable, 2);
    run(0.2);
    test::tapCell(*layer->subItemsTable, 2);
    EXPECT_EQ(effects("mfx/magic.mp3"), 1u); // the dress's sound, for one application
    EXPECT_EQ(shown(item(0)), "Dressup/120/3.png");

    run(0.2);
    test::tapCell(*layer->categoryTable, 3); // necklace: two items of category 124
    test::tapCell(*layer->subItemsTable, 3);
    EXPECT_EQ(shown(item(3)), "Dressup/124/4.png");
    EXPECT_EQ(shown(item(4)), "Dressup/128/4.png");
    EXPECT_EQ(effects("mfx/chime1.mp3"), 1u); // feedback from the touched item only
}

TEST_F(DressupLayerTest, WhileTheMakeupStageShowsItsCellsDoNothing) {
    // Hidden with its tables still: a touch falls through.
    test::tapCell(*layer->subItemsTable, 1);
    test::tapCell(*layer->categoryTable, 2);
    // Hidden, even if a cell is reported touched.
    layer->tableCellTouched(*layer->subItemsTable, *layer->subItemsTable->cellAtIndex(1));
    layer->tableCellTouched(*layer->categoryTable, *layer->categoryTable->cellAtIndex(2));
    EXPECT_EQ(shown(item(0)), "Dressup/120/1.png");
    EXPECT_EQ(layer->currentItem, &item(0));
    EXPECT_EQ(pictureIn(*layer->categoryTable, 0), "DressupScene/items btns/1s.png");
    EXPECT_TRUE(effects().empty());

    // After a visit the choice is kept for the next one.
    showLayer();
    test::tapCell(*layer->categoryTable, 2);
    layer->disableDressupItems();
    layer->setVisible(false);
    EXPECT_FALSE(layer->background->isVisible());
    showLayer();
    EXPECT_EQ(layer->currentItem, &item(2));
    EXPECT_EQ(pictureIn(*layer->categoryTable, 2), "DressupScene/items btns/3s.png");
}
