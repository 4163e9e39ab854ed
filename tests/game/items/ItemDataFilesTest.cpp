// Reading the two item data files into records in file order, the look-ups by item code and by
// category, and erasers: made from their dictionaries and placed on their pages.
#include "game/items/ItemDataFiles.h"

#include "ItemFixture.h"
#include "engine/core/MessageBox.h"
#include "engine/render/Sprite.h"
#include "game/items/MakeupEraser.h"
#include "game/items/MakeupItem.h"

#include <fstream>

using namespace items_test;
using engine::Value;
using engine::ValueArray;
using engine::ValueMap;
using engine::Vec2;

namespace {

// The tests write small property lists into the fixture's temporary asset root and have
// ItemDataFiles read them back by file name, so the write has to come before the read. When a
// whole file cannot be used the readers return false and fill an error string, while a single
// out-of-range number or point is replaced and logged as a warning. Records that pass become items
// or erasers, which are then searched by code or category, checked for picture sizes, or put on
// page nodes. The log and a message box listener show what was reported along the way.
class ItemDataFilesTest : public ItemTest {
protected:
    // The parameter hides the fixture's root folder, so the path has to be built from this->root.
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void writeData(const std::string& name, const Value& root) {
        std::string error;
        ASSERT_TRUE(engine::writePropertyList(this->root + "/" + name, root, error)) << error;
    }
    // Stores the text as it stands, which allows a file that is not a well-formed property list.
    // The unnamed stream closes at the end of the statement, so the text is on disk before a
    // reader opens the file.
    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(this->root + "/" + name) << text;
    }
};

TEST_F(ItemDataFilesTest, MakeupItemsAreReadInFileOrderAndLookedUpFromTheFront) {
    // The second and fourth elements share item code 105 but differ in category, while the second
    // and fifth share category 105 but differ in code. A look-up that used the wrong key would
    // therefore return a different set.
    writeData(
        "MakeupData.plist",
        Value(ValueArray{Value(ValueMap{{"Item Code", 101}, {"Category Code", 101}, {"Name", "Face"}}),
                         Value(ValueMap{{"Item Code", 105}, {"Category Code", 105}, {"Name", "Shadow A"}}),
                         Value("not a dictionary"),
                         Value(ValueMap{{"Item Code", 105}, {"Category Code", 106}, {"Name", "Twin"}}),
                         Value(ValueMap{{"Item Code", 107}, {"Category Code", 105}, {"Name", "Shadow B"}})}));
    MakeupItemList items;
    std::string error;
    ASSERT_TRUE(ItemDataFiles::readMakeupItems("MakeupData.plist", items, error)) << error;
    // The string element still takes up a place, so an item's index equals its index in the file.
    // This is an ASSERT because the lines below index up to 4.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->getName(), "Face");
    EXPECT_EQ(items[2]->getItemCode(), 0); // the odd element reads as an empty dictionary
    EXPECT_EQ(items[2]->getSelectedSubItemNum(), 1);
    EXPECT_EQ(items[4]->getName(), "Shadow B");

    EXPECT_EQ(ItemDataFiles::findByItemCode(items, 105), items[1].get()); // the first of two
    EXPECT_EQ(ItemDataFiles::findByItemCode(items, 999), nullptr);
    // The twin has item code 105 but category 106 and is left out. The result holds plain pointers
    // to the items in the list, in file order, so the list must outlive it.
    const auto category = ItemDataFiles::itemsOfCategory(items, 105);
    ASSERT_EQ(category.size(), 2u);
    EXPECT_EQ(category[0], items[1].get());
    EXPECT_EQ(category[1], items[4].get());
    EXPECT_TRUE(ItemDataFiles::itemsOfCategory(items, 555).empty());
}

TEST_F(ItemDataFilesTest, AMissingOrBrokenDataFileIsRefusedWithItsName) {
    // This is a well-formed property list whose root has the wrong type. Nothing in this test
    // writes MakeupData.plist, which makes the first case the absent file.
    writeData("Dictionary.plist", Value(ValueMap{{"Item Code", 101}}));
    writeText("Broken.plist", "<?xml version=\"1.0\"?><plist><array><dict><key>Item");
    const struct {
        const char* file;
        const char* mentions;
    } cases[] = {{"MakeupData.plist", "MakeupData.plist"},
                 {"Dictionary.plist", "expected an array"},
                 {"Broken.plist", "Broken.plist"}};
    for (const auto& c : cases) {
        MakeupItemList items;
        std::vector<EraserEntry> erasers;
        std::string error, eraserError;
        // Both readers must refuse the same three files. Each gets its own error string so that
        // the checks below look only at what the item reader wrote.
        EXPECT_FALSE(ItemDataFiles::readMakeupItems(c.file, items, error));
        EXPECT_FALSE(ItemDataFiles::readErasers(c.file, erasers, eraserError));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        // A refused file leaves the caller's list empty, with no half-read records in it.
        EXPECT_TRUE(items.empty());
    }
}

// Every record becomes pictures and canvases: a file far beyond what the game ships (2,000 spa
// records took 1.8 GB) is refused, and one at the limits is read.
TEST_F(ItemDataFilesTest, AFileWithTooManyRecordsOrValuesIsRefused) {
    const Value record(ValueMap{{"Item Code", 101}});
    writeData("Records.plist", Value(ValueArray(ItemDataFiles::kRecordsLimit + 1, record)));
    // Only two records, so the record limit cannot be the reason for refusal. The values count at
    // every level: the outer array, the inner array, its 10,000 numbers, the record and the
    // record's one number make 1 + 1 + 10000 + 1 + 1 = 10004.
    writeData("Values.plist",
              Value(ValueArray{Value(ValueArray(ItemDataFiles::kValuesLimit, Value(1))), record}));
    // Exactly 200 records must pass, which shows that the limit itself is still allowed. They also
    // stay far below the value limit, at 200 dictionaries, 200 numbers and the array.
    writeData("Full.plist", Value(ValueArray(ItemDataFiles::kRecordsLimit, record)));
    const struct {
        const char* file;
        const char* mentions;
    } cases[] = {{"Records.plist", "Records.plist: holds 201 records, more than 200"},
                 {"Values.plist", "Values.plist: holds 10004 values, more than 10000"}};
    for (const auto& c : cases) {
        ValueArray records;
        std::string error;
        EXPECT_FALSE(ItemDataFiles::readRecords(c.file, records, error)) << c.file;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_TRUE(records.empty());
    }
    ValueArray records;
    std::string error;
    EXPECT_TRUE(ItemDataFiles::readRecords("Full.plist", records, error)) << error;
    EXPECT_EQ(records.size(), ItemDataFiles::kRecordsLimit);
}

TEST_F(ItemDataFilesTest, NumbersFarOutOfRangeReadAsTheirBoundAfterOneWarning) {
    // A count of two billion sub-items was a table of two billion cells; a code of INT_MAX made
    // its bottle's tag (code + 100) overflow.
    writeData(
        "MakeupData.plist",
        Value(ValueArray{Value(ValueMap{{"Item Code", int64_t(9223372036854775807)},
                                        {"Subitems Count", int64_t(2147483647)},
                                        {"Mask Size", -5000000},
                                        {"Applier Holding Rotation", 1e308},
                                        {"Nested", Value(ValueArray{Value(int64_t(1) << 40)})}}),
                         Value(ValueMap{{"Item Code", 105}, {"Subitems Count", 12}, {"Mask Size", 20}})}));
    MakeupItemList items;
    std::string error;
    ASSERT_TRUE(ItemDataFiles::readMakeupItems("MakeupData.plist", items, error)) << error;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getItemCode(), ItemDataFiles::kNumberLimit);
    // The sub-item count has a bound of its own, separate from the one for other numbers, because
    // it decides how many cells a table gets.
    EXPECT_EQ(items[0]->getSubItemsCount(), ItemDataFiles::kSubItemsLimit);
    EXPECT_EQ(items[1]->getItemCode(), 105); // numbers in range are left as they are
    EXPECT_EQ(items[1]->getSubItemsCount(), 12);
    // One warning covers the whole file, however many of its numbers were changed.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "MakeupData.plist: numbers beyond"), 1)
        << log.above(engine::LogLevel::Warning);
}

// A point no screen can show reads as {0,0} with one warning naming the file and the key; points
// a screen shows are left alone.
TEST_F(ItemDataFilesTest, PointsBeyondAnyScreenReadAsTheOrigin) {
    // The points go wrong in x, in y or in both, and on either side of zero. 1e39 is also beyond
    // the largest float, about 3.4e38, whereas 1e30 still fits in one. One bad coordinate discards
    // the whole point: {5000,10} reads as {0,0}, not {0,10}.
    const char* far[] = {"{1e30,1e30}", "{5000,10}", "{10,-4001}", "{1e39,0}", "{-1e30,5}"};
    for (const char* point : far) {
        SCOPED_TRACE(point);
        // The same file is rewritten for each point, so the log has to start empty for the counts
        // of one below to hold.
        log.clear();
        writeData("SpaData.plist",
                  Value(ValueArray{Value(ValueMap{{"Name", "near"}, {"Position", "{158,190.5}"}}),
                                   Value(ValueMap{{"Name", "far"}, {"Position", point}})}));
        ValueArray records;
        std::string error;
        ASSERT_TRUE(ItemDataFiles::readRecords("SpaData.plist", records, error)) << error;
        // The near point shares the file and the key with the far one, so this shows that the
        // replacement is made point by point.
        EXPECT_EQ(records[0]["Position"].asPoint(), Vec2(158, 190.5f));
        EXPECT_EQ(records[1]["Position"].asPoint(), Vec2(0, 0));
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "SpaData.plist"), 1)
            << log.above(engine::LogLevel::Warning);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Position\""), 1)
            << log.above(engine::LogLevel::Warning);
    }
}

TEST_F(ItemDataFilesTest, ARequiredFileThatCannotServeIsOneErrorAndOneMessageNamingIt) {
    std::vector<std::string> messages;
    // The listener holds a reference to the local vector, so it has to be taken off before this
    // test returns.
    engine::MessageBox::setListener(
        [&](const std::string&, const std::string& text) { messages.push_back(text); });
    writeData("Empty.plist", Value(ValueArray{}));
    writeData("One.plist", Value(ValueArray{Value(ValueMap{{"Item Code", 101}})}));
    ValueArray records;
    // The third argument is the smallest number of records accepted. With 0 an absent file is
    // still refused, whereas an empty but readable one passes two calls further down.
    EXPECT_FALSE(ItemDataFiles::readRequired("Missing.plist", records, 0, "The studio"));
    EXPECT_FALSE(ItemDataFiles::readRequired("Empty.plist", records, 1, "The studio"));
    EXPECT_TRUE(ItemDataFiles::readRequired("Empty.plist", records, 0, "The studio"));
    EXPECT_TRUE(ItemDataFiles::readRequired("One.plist", records, 1, "The studio"));
    // The calls since the listener was set are checked with EXPECT, which does not return early,
    // so this line is reached even when one of them fails.
    engine::MessageBox::setListener(nullptr);
    EXPECT_EQ(records.size(), 1u);
    // Two refusals give two messages; the two accepted files add none.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Missing.plist"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("Empty.plist: holds 0 records; at least 1"), std::string::npos) << messages[1];
    EXPECT_NE(messages[1].find("The studio cannot open without it"), std::string::npos) << messages[1];
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Missing.plist"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Empty.plist"), 1);
}

// A maskable item's applier is picked up by the finger and its picture painted: either smaller
// than 16 pixels on a side is named, the first such in the file; 1 x 1 placeholders of items that
// are not maskable, pictures at the bound and pictures that do not load pass.
TEST_F(ItemDataFilesTest, AToolOrPaintSurfaceTooSmallForItsRoleIsNamed) {
    writeSolid(root, "tiny.png", 1, 1, kNavy);
    writeSolid(root, "pencil.png", 24, 120, kNavy);
    writeSolid(root, "Narrow/1.png", 15, 40, kNavy);
    writeSolid(root, "Bound/1.png", 16, 16, kNavy);
    writeSolid(root, "bound applier.png", 16, 16, kNavy);
    // The items are created but never placed, so the check has to work from the names in the
    // record. All of them carry code 108, the number expected in the messages.
    const auto item = [](bool maskable, const std::string& applier, const std::string& prefix) {
        return MakeupItem::create(ValueMap{{"Item Code", 108},
                                           {"Maskable", maskable},
                                           {"Applier Name", applier},
                                           {"Subitems Name Prefix", prefix}});
    };
    struct Case {
        const char* what;
        MakeupItemList items;
        std::string named; // empty: usable
    };
    // Lip/1.png is 60 x 40 and comes from the fixture, so it is never the cause. Narrow/1.png
    // fails on its width alone, since 15 is below 16 although 40 is not. In the last case both
    // items are too small and the earlier one in the list must be named.
    const std::vector<Case> cases = {
        {"shipped-like", {item(true, "pencil.png", "Lip/"), item(false, "tiny.png", "Plain/")}, ""},
        {"at the bound", {item(true, "bound applier.png", "Bound/")}, ""},
        {"not loading", {item(true, "none.png", "None/")}, ""},
        {"1 x 1 tool",
         {item(true, "pencil.png", "Lip/"), item(true, "tiny.png", "Lip/")},
         "tiny.png: the tool of item 108 is 1 x 1 pixels, less than 16 on a side"},
        {"narrow surface",
         {item(true, "pencil.png", "Narrow/")},
         "Narrow/1.png: the paint surface of item 108 is 15 x 40 pixels"},
        {"first named",
         {item(true, "pencil.png", "Narrow/"), item(true, "tiny.png", "Lip/")},
         "Narrow/1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = ItemDataFiles::unusablePictures(c.items);
        if (c.named.empty()) {
            EXPECT_EQ(why, "");
        } else {
            // rfind with position 0 finds a match only at the very start, so this tests a prefix:
            // the picture's name must open the message, and the rest of the message may go on.
            EXPECT_EQ(why.rfind(c.named, 0), 0u) << why;
        }
    }
}

TEST_F(ItemDataFilesTest, ErasersAreMadeFromTheirDictionariesAndPlacedOnTheirPages) {
    writeData("MakeupEraserData.plist",
              Value(ValueArray{Value(ValueMap{{"Image Name", "eraser.png"},
                                              {"Category Code", 105},
                                              {"Page Number", 2},
                                              {"Position", "{100,40}"},
                                              {"Hold Position Offset", "{5,-7}"},
                                              {"Size", 20},
                                              {"HasBottle", true},
                                              {"Bottle Name", "bottle.png"},
                                              {"Bottle Position", "{130,40}"}}),
                               Value(ValueMap{{"Image Name", "missing.png"}, {"Category Code", 106}}),
                               Value(ValueMap{{"Image Name", "eraser.png"},
                                              {"Category Code", 105},
                                              {"Page Number", 7},
                                              {"Position", "{60,50}"},
                                              {"Size", 24}})}));
    std::vector<EraserEntry> erasers;
    std::string error;
    ASSERT_TRUE(ItemDataFiles::readErasers("MakeupEraserData.plist", erasers, error)) << error;
    // Unlike items, erasers do not keep their index from the file: erasers[1] is made from the
    // third record.
    ASSERT_EQ(erasers.size(), 2u); // the one whose picture is missing is not made
    MakeupEraser& first = *erasers[0].eraser;
    EXPECT_EQ(first.getCategoryCode(), 105);
    EXPECT_EQ(first.getPageNum(), 2);
    EXPECT_EQ(first.getInitialPos(), (Vec2{100, 40}));
    EXPECT_EQ(first.getPosition(), (Vec2{100, 40})); // the hold offset does not shift it
    EXPECT_EQ(first.getHoldPositionOffset(), (Vec2{5, -7}));
    EXPECT_EQ(first.getMaskPositionOffset(), (Vec2{0, 0}));
    EXPECT_EQ(first.getEraserSize(), 20);
    EXPECT_TRUE(erasers[0].hasBottle);
    EXPECT_FALSE(erasers[1].hasBottle);

    // Three pages are enough for page number 2 but not for page number 7.
    auto pages = engine::Node::create();
    for (int i = 0; i < 3; ++i) {
        pages->addChild(engine::Node::create());
    }
    ASSERT_TRUE(ItemDataFiles::placeEraser(erasers[0], *pages));
    // Page numbers count from 1, so page 2 is the child at index 1.
    engine::Node* page2 = pages->getChildren()[1].get();
    ASSERT_EQ(page2->getChildrenCount(), 2u);
    // The eraser is found by its tag 10 and is the very object from the entry, not a copy.
    EXPECT_EQ(page2->getChildByTag(10), &first);
    EXPECT_EQ(first.getLocalZOrder(), 1);
    auto* bottle = dynamic_cast<engine::Sprite*>(page2->getChildren()[0].get());
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->picturePath(), "bottle.png");
    EXPECT_EQ(bottle->getPosition(), (Vec2{130, 40}));
    // The bottle carries no tag, so a search by tag cannot return it in place of the eraser. Its
    // z-order of 0 keeps it behind the eraser, which has 1.
    EXPECT_EQ(bottle->getTag(), engine::Node::kInvalidTag);
    EXPECT_EQ(bottle->getLocalZOrder(), 0);
    // Page 7 does not exist here: refused, nothing added anywhere.
    EXPECT_FALSE(ItemDataFiles::placeEraser(erasers[1], *pages));
    EXPECT_EQ(erasers[1].eraser->getParent(), nullptr);

    // createEraser gives null when the picture cannot be loaded, which matches the record that
    // readErasers left out above.
    EXPECT_EQ(MakeupEraser::createEraser("missing.png"), nullptr);
}

} // namespace
