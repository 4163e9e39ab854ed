// The mehndi scene: the bare hands before a choice, one design on both hands (the left one
// mirrored), "Mehndi" written the moment a design is chosen, the four-second drying timer that
// every choice starts again, and the next button that leads to the wash.
#include "game/ceremony/MehndiScene.h"

#include "CeremonyTest.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ceremony/MehndiHands.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <string>

using engine::Director;
using engine::SettingsStore;
using engine::Sprite;

namespace {

// Hand 0 is the left one. A missing tag comes back as null, but the cast does not check the type,
// so the tag must belong to a Sprite.
Sprite* layerOf(const MehndiScene& layer, size_t hand, int tag) {
    return static_cast<Sprite*>(layer.hands[hand]->getChildByTag(tag));
}

// Scrolls cell `index` into view (two of the six fit) and taps its middle.
void tapCell(MehndiScene& layer, size_t index) {
    engine::TableView& table = *layer.designTable;
    // Scrolling forward makes the offset negative: with cells 100 wide, index 3 asks for -300. The
    // clamp holds the last cells at the table's end, where they are in view without being first.
    const float x = -float(index) * layer.cellSizeForTable(table).width;
    table.setContentOffset({std::clamp(x, table.minContentOffset().x, table.maxContentOffset().x), 0});
    // The cell is fetched after scrolling, because one outside the view gives null. The ASSERT
    // then leaves this helper without a tap, and the caller's own checks still run.
    engine::TableViewCell* cell = layer.designTable->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << "cell " << index << " is not in view";
    const engine::Size size = cell->getContentSize();
    test::tapAt(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
}

} // namespace

class MehndiSceneTest : public SceneTest {
protected:
    MehndiScene* open() {
        Director::get().replaceScene(MehndiScene::scene());
        return test::runningLayer<MehndiScene>();
    }
    // Both hands show `design` in both layers, and only the left hand (and its layers) is mirrored.
    static void expectDesign(const MehndiScene& layer, const std::string& wet, const std::string& dry) {
        for (size_t hand = 0; hand < 2; ++hand) {
            SCOPED_TRACE("hand " + std::to_string(hand));
            const bool left = hand == 0;
            EXPECT_EQ(layer.hands[hand]->isFlippedX(), left);
            Sprite* wetLayer = layerOf(layer, hand, MehndiHand::kWetTag);
            Sprite* dryLayer = layerOf(layer, hand, MehndiHand::kDryTag);
            ASSERT_NE(wetLayer, nullptr);
            ASSERT_NE(dryLayer, nullptr);
            EXPECT_EQ(wetLayer->picturePath(), wet);
            EXPECT_EQ(dryLayer->picturePath(), dry);
            EXPECT_EQ(wetLayer->isFlippedX(), left);
            EXPECT_EQ(dryLayer->isFlippedX(), left);
            EXPECT_GT(wetLayer->getLocalZOrder(), dryLayer->getLocalZOrder()); // the wet paste on top
            // The same point holds for both hands: mirroring flips the pictures but does not move
            // the layers.
            EXPECT_EQ(wetLayer->getPosition(), engine::Vec2(160, 293));
        }
    }
};

TEST_F(MehndiSceneTest, BeforeAChoiceTheHandsAreBareAndNothingDries) {
    // Set to true beforehand so that opening the scene has something to turn off. The later read
    // uses true as its default, so it passes only if false was really stored.
    SettingsStore::shared().setBool("Show Dressup", true);
    MehndiScene* layer = open();
    ASSERT_NE(layer, nullptr);
    expectDesign(*layer, "MehndiScene/Mehndi/Images/0.png", "MehndiScene/Mehndi/Images/0.png");
    EXPECT_FALSE(layer->nextButton->isVisible());
    EXPECT_FALSE(layer->dryingText->isVisible());
    EXPECT_FALSE(layer->dryingTimer->isVisible());
    EXPECT_EQ(layer->designTable->numberOfCells(), 6u);
    EXPECT_FALSE(SettingsStore::shared().getBool("Show Dressup", true));
    EXPECT_FALSE(SettingsStore::shared().has("Mehndi"));
    // Far longer than the four seconds of drying, which shows that no timer runs before a choice.
    run(10);
    EXPECT_FALSE(layer->nextButton->isVisible());
}

TEST_F(MehndiSceneTest, AChoicePaintsBothHandsAndIsStoredAtOnce) {
    MehndiScene* layer = open();
    // Cells count from 0 and designs from 1, so cell 3 paints and stores design 4. Picture 0 is
    // the bare hand and has no cell.
    tapCell(*layer, 3);
    expectDesign(*layer, "MehndiScene/Mehndi/Images/4.png", "MehndiScene/Mehndi/Images/4 dry.png");
    EXPECT_EQ(SettingsStore::shared().getInt("Mehndi", 0), 4); // before the timer has run out
    EXPECT_EQ(effects("mfx/shimmer.mp3"), 1u);
    EXPECT_TRUE(layer->dryingText->isVisible());
    EXPECT_TRUE(layer->dryingTimer->isVisible());
}

TEST_F(MehndiSceneTest, TheNextButtonWaitsFourFullSecondsAfterTheLastChoice) {
    MehndiScene* layer = open();
    tapCell(*layer, 0);
    // Stops just short of the end; 0.2 more makes 4.1 seconds, past the four.
    run(3.9);
    EXPECT_FALSE(layer->nextButton->isVisible());
    EXPECT_EQ(layer->dryingTimer->picturePath(), "MehndiScene/4.png"); // the last frame is up
    run(0.2);
    EXPECT_TRUE(layer->nextButton->isVisible());
    EXPECT_FALSE(layer->dryingText->isVisible());
    EXPECT_FALSE(layer->dryingTimer->isVisible());

    // A choice while drying starts the four seconds again for the new design.
    tapCell(*layer, 5);
    // A new choice also takes back a next button that was already showing.
    EXPECT_FALSE(layer->nextButton->isVisible());
    run(3);
    tapCell(*layer, 1);
    EXPECT_EQ(SettingsStore::shared().getInt("Mehndi", 0), 2);
    // By now 6.9 seconds have passed since cell 5 was chosen but only 3.9 since cell 1. A timer
    // left over from the earlier choice would already have brought up the button.
    run(3.9);
    EXPECT_FALSE(layer->nextButton->isVisible());
    run(0.2);
    EXPECT_TRUE(layer->nextButton->isVisible());
    expectDesign(*layer, "MehndiScene/Mehndi/Images/2.png", "MehndiScene/Mehndi/Images/2 dry.png");
}

TEST_F(MehndiSceneTest, NextGoesToTheWashUnderAFadeWithoutASound) {
    standIn("MehndiWashScene");
    MehndiScene* layer = open();
    tapCell(*layer, 2);
    run(4.1);
    // Cleared after the drying, so the shimmer of the choice cannot be mistaken for a sound of the
    // next button.
    changes.clear();
    audio->clearEntries();
    tap(layer->nextButton);
    EXPECT_TRUE(effects().empty());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "MehndiWashScene");
    EXPECT_EQ(changes[0].transition, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
}

TEST_F(MehndiSceneTest, TheDesignCardsSitAboveTheTraysBottomStripWithTheConeBesideThem) {
    const engine::Size windows[] = {{640, 960}, {640, 1386}, {768, 1024}};
    for (const engine::Size& window : windows) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        // The size is set before the scene opens, so each pass lays out a new scene for its own
        // window.
        Director::get().setWinSize(window);
        MehndiScene* layer = open();
        ASSERT_NE(layer, nullptr);
        // The tray's rose strip runs along its bottom 30 pixels (of 220).
        const float strip = layer->bar->convertToWorldSpace({0, 30}).y;
        const engine::Rect table = layer->designTable->getBoundingBox();
        // The small tolerance allows for float rounding when the cards stand exactly on the
        // strip's upper edge.
        EXPECT_GE(table.minY(), strip - 1e-3) << "the cards run under the strip";
        // The cone is looked up by its picture among the layer's direct children, and the check
        // against end() must come before it is used.
        const auto cone =
            std::find_if(layer->getChildren().begin(), layer->getChildren().end(),
                         [](const auto& c) { return c->picturePath() == "MehndiScene/cone.png"; });
        ASSERT_NE(cone, layer->getChildren().end());
        const engine::Rect coneBox = (*cone)->getBoundingBox();
        // Takes the table's left, bottom and width but the height of one cell, so the cone may
        // reach over the table's box above the cards and still pass.
        const engine::Rect cards{table.minX(), table.minY(), table.size.width,
                                 layer->cellSizeForTable(*layer->designTable).height};
        EXPECT_FALSE(coneBox.intersectsRect(cards)) << "the cone stands over the cards";
        EXPECT_LE(coneBox.maxX(), window.width);
    }
}
