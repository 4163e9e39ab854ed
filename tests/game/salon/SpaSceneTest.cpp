// The spa scene: the three goal marks in any order, the next button only on the touch end that
// completes them (never a cancelled one), the lift step decided on the first move alone, pointer
// tools, the mask found among the face's tag-1 children, and the shower taking the slices off.
#include "game/salon/SpaScene.h"

#include "SalonSceneTest.h"
#include "engine/core/MessageBox.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/MultiRes.h"
#include "game/items/ItemDataFiles.h"
#include "game/items/SpaItem.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Drives the spa scene with simulated touches and stepped time, then checks its marks, sounds,
// pictures and node positions. A test first opens the scene, which sets the shared layer pointer
// that the helpers dereference. Touches are given in world coordinates, so the helpers look a tool
// up by tag in the bar and convert its position before pressing. After a release the tests let
// time run, because touch stays off until the tool is home. The data file tests build the scene
// directly against a temporary asset folder instead, and set the shared asset root back when they
// end.
class SpaSceneTest : public SalonSceneTest {
protected:
    // A failed ASSERT returns from this helper only, not from the test that called it. The run
    // lets the scene's opening pass before the first touch.
    void openSpa() {
        layer = open<SpaScene>();
        ASSERT_NE(layer, nullptr);
        run(1.3);
    }
    engine::Node* tool(int tag) const { return layer->barHolder->getChildByTag(tag); }
    // A tool's position is relative to the bar, while touches need world points. An unknown tag
    // records a failure and yields the origin, so the caller goes on without dereferencing null.
    Vec2 toolAt(int tag) const {
        engine::Node* t = tool(tag);
        EXPECT_NE(t, nullptr) << "no tool with tag " << tag << " in SpaBarItems.plist";
        return t ? layer->barHolder->convertToWorldSpace(t->getPosition()) : Vec2{};
    }
    // Picks the tool and lets go without a move, then waits for it to be home.
    void pickAndRelease(int tag) {
        down(toolAt(tag));
        up(toolAt(tag));
        run(1);
    }
    // Zero can mean either an untouched mask or that no mask has been found yet, since the mask
    // item is looked up when the applier is picked.
    size_t dotsPainted() const {
        return layer->maskItem ? layer->maskItem->getBrush().brush().dots().size() : 0;
    }

    SpaScene* layer = nullptr;
};

TEST_F(SpaSceneTest, TheThreeMarksInAnyOrderShowNextOnTheTouchEndThatCompletesThem) {
    std::array<int, 3> order{SpaScene::kFruitBowlTag, SpaScene::kMaskApplierTag, SpaScene::kShowerTag};
    // next_permutation visits all orders only when it starts from the sorted one. Three tags give
    // six passes, and the loop ends when it wraps round to the sorted order.
    std::sort(order.begin(), order.end());
    do {
        openSpa();
        SCOPED_TRACE(std::to_string(order[0]) + " " + std::to_string(order[1]) + " " +
                     std::to_string(order[2]));
        // Each pass opens a new scene but shares the audio log, so it is emptied here for the
        // completion sound to be counted per order.
        audio->clearEntries();
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(layer->nextButton->isVisible()) << "before touch " << i + 1;
            pickAndRelease(order[i]);
        }
        EXPECT_TRUE(layer->maskPicked && layer->fruitBowlPicked && layer->showerPicked);
        EXPECT_TRUE(layer->nextButton->isVisible());
        EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
        pickAndRelease(SpaScene::kFruitBowlTag); // play goes on; the button stays, shown once
        EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
        EXPECT_TRUE(effects("mfx/itempick.mp3") == 0) << "tools picked without a move make no sound";
    } while (std::next_permutation(order.begin(), order.end()));
    expectNextLeadsTo(layer->nextButton, 9, "HairColorScene");
}

TEST_F(SpaSceneTest, ACancelledTouchNeverShowsNext) {
    openSpa();
    pickAndRelease(SpaScene::kFruitBowlTag);
    pickAndRelease(SpaScene::kShowerTag);
    // The press alone sets the mask's mark, so all three marks are set when the touch is
    // cancelled. Only a touch that ends checks them, which is why the button stays hidden until
    // the extra touch below.
    down(toolAt(SpaScene::kMaskApplierTag));
    cancel();
    run(1);
    EXPECT_TRUE(layer->maskPicked);
    EXPECT_FALSE(layer->nextButton->isVisible());
    pickAndRelease(SpaScene::kFruitBowlTag); // the next touch that ends shows it
    EXPECT_TRUE(layer->nextButton->isVisible());
}

TEST_F(SpaSceneTest, TheLiftIsDecidedOnTheFirstMoveOnly) {
    openSpa();
    // Read once and used for both touches: the brush is back at this same point when the second
    // one begins.
    const Vec2 brush = toolAt(SpaScene::kMaskApplierTag);
    down(brush);
    // The height of the first move decides the lift for the whole touch. At a design height of 60
    // it is too low, so the move to 600 that follows brings neither the sounds nor the shut eyes.
    move({brush.x + 5, MultiRes::getMultiResY(60)}); // first move low: no lift
    move({300, 600});                                // later moves high: still none
    EXPECT_EQ(effects("mfx/itempick.mp3"), 0u);
    EXPECT_EQ(effects("mfx/maskapplying.mp3"), 0u);
    EXPECT_FALSE(layer->figure.eyesShut());
    EXPECT_GT(dotsPainted(), 0u) << "it paints all the same";
    up({300, 600});
    // Touch is off while the brush travels home, so without this wait the second press would not
    // pick it up.
    run(1);

    down(brush);
    move({300, 600}); // first move high: the lift
    EXPECT_EQ(effects("mfx/itempick.mp3"), 1u);
    EXPECT_EQ(effects("mfx/maskapplying.mp3"), 1u);
    EXPECT_EQ(effects("Voice overs/Spa/mask.mp3"), 1u);
    EXPECT_TRUE(layer->figure.eyesShut());
    EXPECT_EQ(layer->heldTool->getOpacity(), 255);
    up({300, 600});
    EXPECT_FALSE(layer->figure.eyesShut()) << "letting go opens the eyes";
    EXPECT_EQ(audio->entries("effect-stop").size(), 1u) << "and stops the loop";
    EXPECT_FALSE(layer->touchEnabled()) << "until the brush is home";
    run(1);
    EXPECT_TRUE(layer->touchEnabled());
    // The home markers carry the same tags as the tools, so a tool's resting place is found under
    // its own tag.
    EXPECT_EQ(layer->barHolder->getChildByTag(SpaScene::kMaskApplierTag)->getPosition(),
              layer->homeMarkers->getChildByTag(SpaScene::kMaskApplierTag)->getPosition());
}

// In a 1080 x 1920 frame the mask's canvases have two texels a point, a stroke over the same
// canvas points lays the same dots as in the design frame, and the spa still completes.
TEST_F(SpaSceneTest, TheMaskPaintsTheSameDotsAndCompletesInEitherFrame) {
    struct Case {
        engine::Size frame;
        int scale;
    };
    std::vector<engine::Dot> designDots;
    // The design frame has to come first, as its dots are the reference for the larger frame.
    for (const Case c : {Case{{640, 960}, 1}, Case{{1080, 1920}, 2}}) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)));
        setWindow(c.frame.width, c.frame.height);
        openSpa();
        down(toolAt(SpaScene::kMaskApplierTag)); // picking the tool finds the mask
        ASSERT_NE(layer->maskItem, nullptr);
        engine::RenderTarget* live = layer->maskItem->getLiveCanvas();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->scale(), c.scale);
        EXPECT_EQ(layer->maskItem->getBaseCanvas()->scale(), c.scale);
        const engine::Size points = live->getSprite()->getContentSize();
        // The width in points is cut to a whole number before scaling, so at scale 2 the pixel
        // width is always even.
        EXPECT_EQ(live->pixelWidth(), int(points.width) * c.scale);
        // Across the middle of the canvas, in its own points.
        const auto onCanvas = [&](float x, float y) {
            // Takes fractions of the canvas size, so both frames get the same stroke in canvas
            // points although the world points differ.
            return live->getSprite()->convertToWorldSpace({points.width * x, points.height * y});
        };
        // The float steps add up identically in both passes, so both make the same number of moves
        // and their dots can be compared one by one.
        for (float x = 0.3f; x <= 0.7f; x += 0.02f) {
            move(onCanvas(x, 0.5f));
            run(1.0 / 60);
        }
        up(onCanvas(0.7f, 0.5f));
        run(1);
        // The dots in canvas points (this fixture draws nothing, so pixels are for the studio's).
        std::vector<engine::Dot> dots = layer->maskItem->getBrush().brush().dots();
        ASSERT_GT(dots.size(), 10u);
        // An empty list marks the first pass. The check for more than ten dots above ensures it is
        // no longer empty on the second.
        if (designDots.empty()) {
            designDots = dots;
        } else {
            // Must stop the test on a mismatch, because the loop below indexes both lists with one
            // counter.
            ASSERT_EQ(dots.size(), designDots.size());
            for (size_t i = 0; i < dots.size(); ++i) {
                // Centres may differ by under half a point, which leaves room for rounding in the
                // conversion between world and canvas. Radii must match exactly.
                EXPECT_LT(dots[i].centre.distance(designDots[i].centre), 0.5f) << "dot " << i;
                EXPECT_EQ(dots[i].radius, designDots[i].radius) << "dot " << i;
            }
        }
        pickAndRelease(SpaScene::kFruitBowlTag);
        pickAndRelease(SpaScene::kShowerTag);
        EXPECT_TRUE(layer->maskPicked && layer->fruitBowlPicked && layer->showerPicked);
        EXPECT_TRUE(layer->nextButton->isVisible());
    }
}

TEST_F(SpaSceneTest, APointerMakesItsToolHopAndClosesTheSideBar) {
    openSpa();
    // The fruit bowl opens the side bar, so that its closing by the pointer can be seen further
    // down.
    pickAndRelease(SpaScene::kFruitBowlTag);
    EXPECT_TRUE(layer->sideBar.shown());
    engine::Node* pointer = nullptr;
    for (const auto& child : layer->barHolder->getChildren()) {
        // Pointers are told from other bar children by their tag range. If several match, the last
        // one is used.
        if (child->getTag() >= SpaScene::kFirstPointerTag && child->getTag() <= SpaScene::kLastTouchableTag) {
            pointer = child.get();
        }
    }
    ASSERT_NE(pointer, nullptr) << "SpaBarItems.plist has a pointer tool";
    const Vec2 stays = pointer->getPosition();
    // A pointer's tag is its tool's tag plus 100, so pointer 101 belongs to tool 1.
    engine::Node* target = tool(pointer->getTag() - 100);
    ASSERT_NE(target, nullptr);
    down(layer->barHolder->convertToWorldSpace(stays));
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u) << "the hop";
    move({300, 600});
    up({300, 600});
    EXPECT_EQ(pointer->getPosition(), stays) << "a pointer never moves";
    EXPECT_FALSE(layer->sideBar.shown());
    // The hop is over within this time and must leave the tool exactly on its home marker.
    run(0.4);
    EXPECT_EQ(target->getPosition(), layer->homeMarkers->getChildByTag(target->getTag())->getPosition());
}

TEST_F(SpaSceneTest, TheMaskIsTheFaceItemWithTagOneEvenWithFruitOneShown) {
    openSpa();
    ASSERT_EQ(layer->currentFruit, 1);
    size_t tagOne = 0;
    for (const auto& child : layer->figure.face->getChildren()) {
        // The comparison counts as 0 or 1, so this sums the children with the mask's tag. Fruit 1
        // gives its slot the same tag, so a lookup by tag alone could return the slot instead of
        // the mask.
        tagOne += child->getTag() == SpaScene::kMaskTag;
    }
    EXPECT_GE(tagOne, 2u) << "the fruit slot and the mask both answer to tag 1";
    const Vec2 brush = toolAt(SpaScene::kMaskApplierTag);
    down(brush);
    ASSERT_NE(layer->maskItem, nullptr);
    EXPECT_TRUE(layer->maskItem->getMaskable());
    EXPECT_EQ(layer->maskItem->getItemCode(), SpaScene::kWashedItemCode);
    // The two pointers have different types, so both are cast to their common base to compare
    // identity.
    EXPECT_NE(static_cast<engine::Node*>(layer->maskItem), static_cast<engine::Node*>(layer->fruitSlot));
    move({300, 600});
    // One move lays exactly one dot, which shows that the press itself paints nothing.
    EXPECT_EQ(dotsPainted(), 1u);
    up({300, 600});
}

TEST_F(SpaSceneTest, TheShowerTakesTheSlicesOffAndWashesEveryCode102Item) {
    openSpa();
    layer->addFruit(3);
    run(1.2);
    EXPECT_TRUE(layer->figure.eyesShut());
    EXPECT_EQ(layer->fruitSlot->getTag(), 3);
    // The press alone resets the fruit to 1, opens the eyes and gathers the items to wash. The
    // picture, the particles and the erase mode are checked after the first move.
    down(toolAt(SpaScene::kShowerTag));
    EXPECT_EQ(layer->currentFruit, 1);
    EXPECT_FALSE(layer->figure.eyesShut());
    EXPECT_EQ(layer->washList.size(), 2u) << "the mask and the oily skin";
    move({300, 600});
    EXPECT_EQ(layer->heldTool->picturePath(), "SpaScene/shower2.png");
    EXPECT_NE(layer->showerParticles, nullptr);
    // all_of also holds for an empty list, so the count of two taken before the move gives this
    // check its weight.
    EXPECT_TRUE(std::all_of(layer->washList.begin(), layer->washList.end(),
                            [](const SpaItem* item) { return item->getEraseMode(); }));
    up({300, 600});
    EXPECT_EQ(layer->showerParticles, nullptr);
    EXPECT_TRUE(layer->washList.empty());
    // A tool's shadow is tagged 200 above the tool, so the shower, tag 2, has its shadow at 202.
    EXPECT_EQ(layer->barHolder->getChildByTag(SpaScene::kShowerTag + 200)->isVisible(), false)
        << "shadow until home";
    run(1);
    EXPECT_TRUE(layer->barHolder->getChildByTag(SpaScene::kShowerTag + 200)->isVisible());
    EXPECT_EQ(static_cast<engine::Sprite*>(tool(SpaScene::kShowerTag))->picturePath(), "SpaScene/shower.png");
}

TEST_F(SpaSceneTest, FruitChoicesAndTheSideBarWhileItSlides) {
    openSpa();
    down(toolAt(SpaScene::kFruitBowlTag)); // opens the bar
    up(toolAt(SpaScene::kFruitBowlTag));
    EXPECT_TRUE(layer->sideBar.moving());
    // Cleared by hand so that the second press can be seen to set the mark again while the bar is
    // still sliding.
    layer->fruitBowlPicked = false;
    down(toolAt(SpaScene::kFruitBowlTag)); // while it slides: the bar goes on, the mark is set
    up(toolAt(SpaScene::kFruitBowlTag));
    EXPECT_TRUE(layer->fruitBowlPicked);
    EXPECT_TRUE(layer->sideBar.shown());
    run(0.6);
    EXPECT_FALSE(layer->sideBar.moving());
    // A single sound for two presses shows that the second neither restarted nor reversed the
    // slide.
    EXPECT_EQ(effects("mfx/bar.mp3"), 1u);

    // Calls the table's callback directly instead of touching the cell. Rows count from 0 and
    // fruits from 1, so row 4 is fruit 5 and row 0 is fruit 1.
    const auto choose = [this](size_t index) {
        engine::TableViewCell* cell = layer->fruitTable->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        layer->tableCellTouched(*layer->fruitTable, *cell);
        run(1.2);
    };
    choose(4);
    EXPECT_EQ(layer->currentFruit, 5);
    EXPECT_EQ(layer->fruitSlot->picturePath(), "SpaScene/Fruits/Images/5.png");
    EXPECT_TRUE(layer->figure.eyesShut());
    EXPECT_EQ(effects("mfx/fruits.mp3"), 1u);
    choose(4); // the fruit already shown: nothing but the tap
    EXPECT_EQ(effects("mfx/fruits.mp3"), 1u);
    // Both taps make the tap sound, while the fruit sound stays at one because the second tap
    // changed nothing.
    EXPECT_EQ(effects("mfx/itemapply.mp3"), 2u);
    choose(0); // fruit 1: the slices come off, the eyes open
    EXPECT_EQ(layer->currentFruit, 1);
    EXPECT_FALSE(layer->figure.eyesShut());
    EXPECT_EQ(layer->fruitSlot->getTag(), 1);
}

TEST_F(SpaSceneTest, ABrokenOrMissingDataFileIsNamedAndTheSpaIsNotBuilt) {
    const std::string root = test::temporaryFolder("spa-data");
    std::vector<std::string> messages;
    engine::MessageBox::setListener(
        [&](const std::string&, const std::string& text) { messages.push_back(text); });
    engine::FileService::shared().setAssetRoot(root); // no SpaBarItems.plist at all
    // The temporary stream closes at the end of this statement, so the cut-off file is fully on
    // disk before the scene reads it.
    std::ofstream(root + "/SpaData.plist") << "<plist><array><dict><key>Tag</key>";
    EXPECT_EQ(SpaScene::scene(), nullptr);
    // Both files are unusable here, yet one message comes: loading stops at the tools file and
    // does not reach the face items.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("SpaBarItems.plist"), std::string::npos) << messages[0];
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "SpaBarItems.plist"))
        << log.above(engine::LogLevel::Warning);

    std::filesystem::copy_file(std::string(VELMORA_TEST_ASSET_DIR) + "/SpaBarItems.plist",
                               root + "/SpaBarItems.plist");
    EXPECT_EQ(SpaScene::scene(), nullptr); // the tools are there now, the face items still broken
    engine::FileService::shared().setAssetRoot(VELMORA_TEST_ASSET_DIR);
    // The listener holds a reference to the local message list, so it is removed before that list
    // goes out of scope. It and the asset root are reset ahead of the closing assertions, which
    // can end the test early.
    engine::MessageBox::setListener(nullptr);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("SpaData.plist"), std::string::npos) << messages[1];
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "SpaData.plist"))
        << log.above(engine::LogLevel::Warning);
}

// Bar tools that could never be picked up, or a bar without the shower that finishes the spa,
// refuse the spa as an unusable file does: one message naming the file and why.
TEST_F(SpaSceneTest, ToolsThatLeaveTheSpaUnfinishableRefuseIt) {
    const std::string root = test::temporaryFolder("spa-tools");
    engine::ValueArray shipped;
    std::string error;
    engine::FileService::shared().setAssetRoot(VELMORA_TEST_ASSET_DIR);
    ASSERT_TRUE(ItemDataFiles::readRecords("SpaBarItems.plist", shipped, error)) << error;
    // The face items are copied unchanged, so a refusal can only come from the tools file.
    std::filesystem::copy_file(std::string(VELMORA_TEST_ASSET_DIR) + "/SpaData.plist",
                               root + "/SpaData.plist");
    // The shipped tools with the tags given, in their order.
    const auto withTags = [&](std::vector<engine::Value> tags) {
        engine::ValueArray group;
        // Tags are matched to tools by position, up to the shorter of the two lists. A null tag
        // drops its tool: {1, 101, 6, null} writes three tools and no shower.
        for (size_t i = 0; i < shipped[0].asArray().size() && i < tags.size(); ++i) {
            engine::Value tool = shipped[0].asArray()[i];
            if (tags[i].isNull()) {
                continue; // left out
            }
            tool.asMap()["Tag"] = tags[i];
            group.push_back(tool);
        }
        // The tools are wrapped in an outer array because the shipped file is read the same way,
        // with its tools in the first record.
        ASSERT_TRUE(engine::writePropertyList(root + "/SpaBarItems.plist",
                                              engine::Value(engine::ValueArray{engine::Value(group)}), error))
            << error;
    };
    // Each row breaks one rule: unique tags, tags within range, a shower present, and pointers
    // that lead to a tool. In the last, 103 - 100 = 3, but the tools are 1, 6 and 2.
    const struct {
        std::vector<engine::Value> tags; // for the shipped tools 1, 101, 6, 2
        const char* why;
    } cases[] = {
        {{2, 2, 2, 2}, "two tools have the tag 2"},
        {{1, 101, -6, 2}, "a tool has the tag -6"},
        {{1, 101, 6, 500}, "a tool has the tag 500"},
        {{1, 101, 6, engine::Value()}, "no tool has the shower's tag 2"},
        {{1, 103, 6, 2}, "the pointer tagged 103 points at tool 3"},
    };
    engine::FileService::shared().setAssetRoot(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new list per case keeps the count at one message each. The listener refers to this
        // list, so it is set again on each pass.
        std::vector<std::string> messages;
        engine::MessageBox::setListener(
            [&](const std::string&, const std::string& text) { messages.push_back(text); });
        withTags(c.tags);
        EXPECT_EQ(SpaScene::scene(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(std::string("SpaBarItems.plist: ") + c.why), std::string::npos)
            << messages[0];
    }
    // The last case's list is gone once the loop ends, so the listener must not outlive it.
    engine::MessageBox::setListener(nullptr);
    // The control case: the same rewriting with the shipped tags builds the scene, so the refusals
    // above come from the tags and not from how the file was written.
    withTags({1, 101, 6, 2});
    EXPECT_NE(SpaScene::scene(), nullptr) << "the shipped tags play";
    engine::FileService::shared().setAssetRoot(VELMORA_TEST_ASSET_DIR);
}

} // namespace
