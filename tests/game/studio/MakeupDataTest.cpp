// The studio's data files as the game ships them: the records the code gives fixed behaviour
// exist and are of the kind that behaviour needs, every page from 1 to 8 carries a tool and page 9
// none, parents come first, painted pictures share one canvas, and every painted category has an
// eraser. A data file that breaks one of these breaks the studio without any crash to show it.
#include "engine/core/Value.h"
#include "engine/render/Sprite.h"
#include "game/items/ItemCodes.h"
#include "game/items/ItemDataFiles.h"
#include "game/items/MakeupEraser.h"
#include "game/items/MakeupItem.h"
#include "support/SceneTest.h"

#include <map>
#include <set>

// Each test reads both data files afresh and checks the records directly, without building the
// studio scene. The tests look for codes by item or category, count tools by page and load
// pictures to measure them, so a failure names the record at fault.
class MakeupDataTest : public SceneTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a list that was
    // not read.
    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(ItemDataFiles::readMakeupItems("MakeupData.plist", items, error)) << error;
        ASSERT_TRUE(ItemDataFiles::readRecords("MakeupEraserData.plist", erasers, error)) << error;
    }
    MakeupItem* item(int code) const { return ItemDataFiles::findByItemCode(items, code); }

    MakeupItemList items;
    engine::ValueArray erasers;
};

TEST_F(MakeupDataTest, TheRecordsWithFixedBehaviourAreThereAndOfTheirKind) {
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front()->getItemCode(), ItemCode::Face)
        << "the first record is the studio's first current item";
    // EXPECT rather than ASSERT lets one run name every absent code.
    for (int code : {101, 102, 103, 104, 109, 110, 117, 118, 120, 123, 124, 125, 127}) {
        EXPECT_NE(item(code), nullptr) << "item " << code;
    }
    ASSERT_NE(item(ItemCode::Face), nullptr);
    EXPECT_GE(item(ItemCode::Face)->getSubItemsCount(), 3) << "one sub-item a bride figure";
    for (int code : {ItemCode::FullBody, ItemCode::FigureOverlay}) {
        ASSERT_NE(item(code), nullptr);
        EXPECT_TRUE(item(code)->getRemovable() && !item(code)->getMaskable()) << code;
        // Choosing figure 3 resets both items to sub-item 2, figures 1 and 2 to sub-item 1, so two
        // pictures are the least that works.
        EXPECT_GE(item(code)->getSubItemsCount(), 2) << code;
    }
    // A change to figure n also puts on lens n, so every figure needs a lens of its own number.
    EXPECT_GE(item(ItemCode::Lenses)->getSubItemsCount(), item(ItemCode::Face)->getSubItemsCount());
    // Figure 2 starts with hair 5, in the studio and in dress-up alike.
    EXPECT_GE(item(ItemCode::MakeupHair)->getSubItemsCount(), 5);
    EXPECT_GE(item(ItemCode::DressupHair)->getSubItemsCount(), 5);
    // A picture's path is the prefix, the sub-item number and ".png", so hair 5 here is
    // "MakeupScene/Hair/Images/Dressup/5.png".
    EXPECT_EQ(item(ItemCode::DressupHair)->getSubItemsNamePrefix(), "MakeupScene/Hair/Images/Dressup/");
    EXPECT_EQ(item(ItemCode::MakeupHair)->getSubItemsNamePrefix(), "MakeupScene/Hair/Images/");
    EXPECT_EQ(item(ItemCode::Lenses)->getSubItemsNamePrefix(), "MakeupScene/Lenses/Images/");
    for (int code : {ItemCode::Lenses, ItemCode::MascaraColour, ItemCode::MascaraStyle, ItemCode::Sprayed}) {
        EXPECT_FALSE(item(code)->getMaskable() || item(code)->getRemovable())
            << code << " must be a plain item";
    }
    // The category codes are looked up as item codes, so each category needs a record whose item
    // code equals it.
    for (int code : ItemCode::DressupCategories) {
        EXPECT_EQ(item(code)->getParentCode(), ItemCode::FullBody) << code << " hangs under the full figure";
        EXPECT_GE(item(code)->getSubItemsCount(), 1) << code;
    }
}

TEST_F(MakeupDataTest, PagesOneToEightCarryToolsAndPageNineNone) {
    std::set<int> codes;
    std::map<int, int> tools; // page → touchable tools
    for (const auto& record : items) {
        const int code = record->getItemCode();
        EXPECT_TRUE(codes.insert(code).second) << "item " << code << " twice";
        // Together the two bounds keep appliers in 101 to 199 and bottles in 201 to 299, so the
        // tags cannot collide: lipstick 108 has its bottle at 208.
        EXPECT_GT(code, 100) << "an applier's tag must be above 100";
        EXPECT_LT(code, 200) << "a bottle's tag (code + 100) must stay below 300";
        // The set holds only the codes read so far, which makes this a check of file order as well
        // as of existence. Parent 0 means none.
        EXPECT_TRUE(record->getParentCode() == 0 || codes.contains(record->getParentCode()))
            << "item " << code << " comes before its parent " << record->getParentCode();
        EXPECT_GE(record->getPageNum(), 1);
        EXPECT_LE(record->getPageNum(), 9);
        if (record->getPageNum() == 9) {
            // A placeholder only: nothing a player could see or touch.
            auto applier = engine::Sprite::create(record->getApplierName());
            EXPECT_LE(applier->getContentSize().width * applier->getContentSize().height, 1)
                << "item " << code;
            EXPECT_FALSE(record->getHasBottle()) << code;
        } else {
            ++tools[record->getPageNum()];
        }
    }
    for (const auto& eraser : erasers) {
        const int page = eraser["Page Number"].asInt();
        EXPECT_GE(page, 1);
        EXPECT_LE(page, 8) << "eraser of category " << eraser["Category Code"].asInt();
        // Erasers count as tools too, so a page with nothing but an eraser passes.
        ++tools[page];
    }
    for (int page = 1; page <= 8; ++page) {
        // For a page without an entry, operator[] yields 0, so the page is reported here.
        EXPECT_GT(tools[page], 0) << "page " << page << " has no tool";
    }
}

TEST_F(MakeupDataTest, PaintedItemsShareOneCanvasSizeAndEachCategoryHasAnEraser) {
    std::map<int, int> eraserSize;
    for (const auto& eraser : erasers) {
        eraserSize[eraser["Category Code"].asInt()] = eraser["Size"].asInt();
    }
    for (const auto& record : items) {
        if (!record->getMaskable()) {
            continue;
        }
        const int code = record->getItemCode();
        SCOPED_TRACE(testing::Message() << "item " << code);
        const engine::Size first =
            engine::Sprite::create(record->getSubItemsNamePrefix() + "1.png")->getContentSize();
        // Without this, pictures that are all of zero size would pass the comparisons below.
        EXPECT_GT(first.width * first.height, 0);
        for (int n = 2; n <= record->getSubItemsCount(); ++n) {
            const engine::Size size =
                engine::Sprite::create(record->getSubItemsNamePrefix() + std::to_string(n) + ".png")
                    ->getContentSize();
            EXPECT_EQ(size.width, first.width) << "sub-item " << n;
            EXPECT_EQ(size.height, first.height) << "sub-item " << n;
        }
        // This must stop the test: operator[] below would add the absent category with size 0, and
        // the later contains checks would then see it.
        ASSERT_TRUE(eraserSize.contains(record->getCategoryCode()))
            << "no eraser for category " << record->getCategoryCode();
        // An eraser smaller than the item's mask size fails; an equal one passes.
        EXPECT_GE(eraserSize[record->getCategoryCode()], record->getMaskSize());
    }
    for (int category : {ItemCode::FullBody, ItemCode::FigureOverlay}) {
        EXPECT_FALSE(eraserSize.contains(category)) << "an eraser would wipe the full figure";
    }
    // The earring set's sparkles stand at (310, 300), (50, 300) and (200, 150) of its pictures.
    for (MakeupItem* earrings : ItemDataFiles::itemsOfCategory(items, CategoryCode::Earrings)) {
        const engine::Size size =
            engine::Sprite::create(earrings->getSubItemsNamePrefix() + "2.png")->getContentSize();
        // A point at x = 310 needs a width of at least 311, and y = 300 a height of 301. The other
        // two sparkles lie within the same bounds.
        EXPECT_GE(size.width, 311);
        EXPECT_GE(size.height, 301);
    }
}
