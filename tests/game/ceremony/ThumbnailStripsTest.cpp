// The ceremony's thumbnail strips on windows of every shape: their cells' pictures are scaled by
// the average rule, so a cell as wide as X() alone would let neighbours overlap on tall windows.
#include "engine/core/Director.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ceremony/CarScene.h"
#include "game/ceremony/MehndiScene.h"
#include "game/ceremony/ThaalScene.h"
#include "game/common/ThumbnailCells.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using engine::Director;

// Opens three scenes on four window sizes and checks that neighbouring pictures in each scene's
// table do not overlap sideways. The window size is set before a scene is opened, so each scene is
// built with that size already in force. Every picture's box is taken to world space, and each
// right edge is compared with the left edge of the box after it.
class ThumbnailStripsTest : public SceneTest {};

TEST_F(ThumbnailStripsTest, NeighbouringPicturesNeverOverlapOnAnyWindowShape) {
    struct Strip {
        const char* name;
        // The raw pointer belongs to the scene this function has just opened, so use it only until
        // the next strip's open() replaces that scene.
        std::function<engine::TableView*()> open;
    };
    const Strip strips[] = {
        {"thaal",
         [] {
             Director::get().replaceScene(ThaalScene::scene());
             return test::runningLayer<ThaalScene>()->thaalTable;
         }},
        {"mehndi",
         [] {
             Director::get().replaceScene(MehndiScene::scene());
             return test::runningLayer<MehndiScene>()->designTable;
         }},
        {"car",
         [] {
             Director::get().replaceScene(CarScene::scene());
             return test::runningLayer<CarScene>()->itemTable;
         }},
    };
    const engine::Size windows[] = {{640, 960}, {640, 1386}, {768, 1024}, {1080, 1920}};
    for (const engine::Size& window : windows) {
        Director::get().setWinSize(window);
        for (const Strip& strip : strips) {
            SCOPED_TRACE(std::string(strip.name) + " " + std::to_string(int(window.width)) + "x" +
                         std::to_string(int(window.height)));
            engine::TableView* table = strip.open();
            ASSERT_NE(table, nullptr);
            std::vector<engine::Rect> boxes;
            for (size_t i = 0; i < table->numberOfCells(); ++i) {
                // A cell that is not in view comes back null and is skipped; the boxes keep the
                // order of the cells.
                if (engine::TableViewCell* cell = table->cellAtIndex(i)) {
                    const engine::Node* picture = ThumbnailCells::picture(*cell);
                    ASSERT_NE(picture, nullptr);
                    const engine::Size s = picture->getContentSize();
                    // World space takes in the scaling of the picture and of all its parents,
                    // which is where an overlap would arise.
                    boxes.push_back(
                        picture->nodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height)));
                }
            }
            // With fewer than two boxes the loop below would compare nothing and the test would
            // pass without a check.
            ASSERT_GE(boxes.size(), 2u);
            for (size_t i = 1; i < boxes.size(); ++i) {
                // Touching edges pass, and the slack absorbs float rounding: 100.0005 against 100
                // passes, 100.01 fails.
                EXPECT_LE(boxes[i - 1].maxX(), boxes[i].minX() + 1e-3) << "cells " << i - 1 << " and " << i;
            }
        }
    }
}
