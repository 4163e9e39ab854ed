// The makeup studio on the game's own data and art: the side table, the bride's figure change,
// the page bar's swipes, and picking, painting and erasing with the tools, driven by touches as
// a finger would make them. Canvases are read back on the headless window.
#include "game/studio/MakeupScene.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/items/ItemCodes.h"
#include "game/items/MakeupEraser.h"
#include "game/items/MakeupItem.h"
#include "support/PictureFiles.h"
#include "support/SceneTest.h"

#include <cmath>
#include <filesystem>
#include <functional>

using engine::Director;
using engine::SettingsStore;
using engine::Vec2;

namespace {

constexpr int kLipstick = 108;
constexpr int kLipstickPage = 6;

MakeupScene* runningStudio() {
    return test::runningLayer<MakeupScene>();
}

// Where a node's centre is on the screen.
Vec2 worldCentre(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// The lips in world points (the face's lip points, face (152.5, 70.5) at the lips' centre).
Vec2 onFace(const MakeupScene& studio, Vec2 facePoint) {
    return studio.pictureOf(ItemCode::Face)->convertToWorldSpace(facePoint);
}

// Alpha of a canvas at a face point (the texel at the point's middle), the canvas standing at
// `centre` of the face.
int alphaAt(const engine::RenderTarget* canvas, Vec2 facePoint, Vec2 centre) {
    const std::vector<uint8_t> pixels = canvas->readPixels();
    const int s = canvas->scale();
    const int texelsWide = canvas->pixelWidth(), texelsHigh = canvas->pixelHeight();
    const int w = texelsWide / s, h = texelsHigh / s;
    const int x = int(facePoint.x - (centre.x - w / 2.0f));
    const int y = int(facePoint.y - (centre.y - h / 2.0f));
    if (x < 0 || y < 0 || x >= w || y >= h || pixels.empty()) {
        return -1;
    }
    const int tx = x * s + s / 2, ty = y * s + s / 2;
    return pixels[size_t(((texelsHigh - 1 - ty) * texelsWide + tx) * 4 + 3)];
}

// The share of a canvas's texels at least half opaque.
double paintedShare(const engine::RenderTarget& canvas) {
    const std::vector<uint8_t> pixels = canvas.readPixels();
    size_t painted = 0;
    for (size_t i = 3; i < pixels.size(); i += 4) {
        painted += pixels[i] >= 128;
    }
    return pixels.empty() ? 0 : double(painted) / double(pixels.size() / 4);
}

} // namespace

class MakeupSceneTest : public ScenePictureTest {
protected:
    // The studio entered as route 3 leaves it, with the pages slid to page 1 and touches on.
    MakeupScene* open(int figure = 1) {
        SettingsStore::shared().setInt("Caharacter", figure);
        Director::get().replaceScene(MakeupScene::scene());
        run(1.5);
        studio = runningStudio();
        return studio;
    }
    static void down(Vec2 p) { Director::get().dispatcher().touchBegan(p); }
    static void move(Vec2 p) { Director::get().dispatcher().touchMoved(p); }
    static void up(Vec2 p) { Director::get().dispatcher().touchEnded(p); }
    // A drag in `steps` moves, one a frame, then the finger lifts.
    static void drag(Vec2 from, Vec2 to, int steps) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (float(i) / float(steps)));
            run(1.0 / 60);
        }
        up(to);
    }
    void toPage(int page) {
        while (studio->pages.currentPage < page) {
            studio->showNextPage();
            run(0.3);
        }
        run(0.5); // the side bar's slide out is over
    }
    void touchCell(int index) {
        engine::TableViewCell* cell = studio->subItemsTable->cellAtIndex(size_t(index));
        ASSERT_NE(cell, nullptr) << "cell " << index << " is not in view";
        studio->tableCellTouched(*studio->subItemsTable, *cell);
    }
    MakeupItem* item(int code) const { return studio->itemWithCode(code); }
    Vec2 applierOf(int code) const { return worldCentre(item(code)->getApplier()); }
    MakeupEraser* eraserOf(int category) const {
        for (int page = 1; page <= MakeupScene::kPageCount; ++page) {
            for (const auto& child : studio->pages.pageNode(page)->getChildren()) {
                auto* eraser = dynamic_cast<MakeupEraser*>(child.get());
                if (eraser && eraser->getCategoryCode() == category) {
                    return eraser;
                }
            }
        }
        return nullptr;
    }
    // Lipstick along the lips from the left corner to `toX` (face pixels).
    void paintLips(float fromX, float toX) {
        const Vec2 start = applierOf(kLipstick);
        down(start);
        move(start + Vec2(0, 200)); // off the bar
        for (float x = fromX; x <= toX; x += 3) {
            move(onFace(*studio, {x, 71}));
            move(onFace(*studio, {x, 62}));
            move(onFace(*studio, {x, 80}));
        }
        up(onFace(*studio, {toX, 71}));
        run(0.4);
    }

    MakeupScene* studio = nullptr;
};

TEST_F(MakeupSceneTest, TheSameCellTwiceAppliesOnceAndAnotherCellInBetweenAppliesBothTimes) {
    ASSERT_NE(open(), nullptr);
    studio->currentItem = item(ItemCode::Lenses);
    studio->subItemsTable->reloadData();
    audio->clearEntries();
    for (const auto& [cell, lens, applied] :
         std::vector<std::tuple<int, int, size_t>>{{4, 5, 1}, {4, 5, 1}, {1, 2, 2}, {4, 5, 3}}) {
        touchCell(cell);
        EXPECT_EQ(item(ItemCode::Lenses)->getSelectedSubItemNum(), lens);
        EXPECT_EQ(effects("mfx/itemapply.mp3"), applied) << "after cell " << cell;
        run(0.3);
    }
    EXPECT_EQ(item(ItemCode::Lenses)->getItemSprite()->picturePath(), "MakeupScene/Lenses/Images/5.png");
}

TEST_F(MakeupSceneTest, APlainItemsCellChangesEveryItemOfItsCategory) {
    ASSERT_NE(open(), nullptr);
    // A second earring record in the same category, as a pair of left and right earrings would be.
    engine::ValueMap record{{"Item Code", engine::Value(130)},
                            {"Category Code", engine::Value(118)},
                            {"Position", engine::Value("{158,65}")},
                            {"isLocal", engine::Value(true)},
                            {"Subitems Count", engine::Value(8)},
                            {"Subitems Name Prefix", engine::Value("MakeupScene/Earrings/Images/")}};
    auto pair = MakeupItem::create(record);
    pair->addDefaultItem(studio->pictureOf(ItemCode::Face), nullptr);
    studio->items.push_back(pair);
    studio->currentItem = item(118);
    studio->subItemsTable->reloadData();
    touchCell(3);
    EXPECT_EQ(item(118)->getSelectedSubItemNum(), 4);
    EXPECT_EQ(pair->getSelectedSubItemNum(), 4);
    EXPECT_EQ(pair->getItemSprite()->picturePath(), "MakeupScene/Earrings/Images/4.png");
    // A painted item's colour stays its own.
    const int blush = item(107)->getSelectedSubItemNum();
    studio->currentItem = item(105);
    studio->subItemsTable->reloadData();
    touchCell(2);
    EXPECT_EQ(item(105)->getSelectedSubItemNum(), 3);
    EXPECT_EQ(item(107)->getSelectedSubItemNum(), blush);
}

TEST_F(MakeupSceneTest, FigureThreeResetsTheFullFigureToItsSecondPictureAndTheBodyFollowsTheFace) {
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(studio->currentItem, item(ItemCode::Face)); // the first record
    engine::Sprite* face = item(ItemCode::Face)->getItemSprite();
    engine::Sprite* hair = item(ItemCode::MakeupHair)->getItemSprite();
    for (const auto& [cell, figure, resetTo] :
         std::vector<std::tuple<int, int, int>>{{2, 3, 2}, {0, 1, 1}, {1, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "figure " << figure);
        touchCell(cell);
        EXPECT_EQ(SettingsStore::shared().getInt("Caharacter", 0), figure);
        for (int code : {ItemCode::FullBody, ItemCode::FigureOverlay}) {
            const MakeupItem* figureItem = item(code);
            EXPECT_EQ(figureItem->getItemSprite()->picturePath(),
                      figureItem->getSubItemsNamePrefix() + std::to_string(resetTo) + ".png");
            // The canvas of the reset stays off screen; the figure shows through its sprite.
            EXPECT_FALSE(figureItem->getBaseCanvas()->isShown());
        }
        EXPECT_EQ(studio->figureOverlay->picturePath(),
                  item(ItemCode::FigureOverlay)->getItemSprite()->picturePath());
        const std::string n = std::to_string(figure);
        EXPECT_EQ(face->picturePath(), "MakeupScene/Girls/Body/face" + n + ".png");
        EXPECT_EQ(studio->halfBody->picturePath(), "MakeupScene/Girls/Body/half body" + n + ".png");
        EXPECT_EQ(studio->fullBody->picturePath(), "MakeupScene/Girls/Body/full body" + n + ".png");
        EXPECT_EQ(studio->eyebrows->picturePath(), "MakeupScene/Eyebrows/" + n + ".png");
        EXPECT_EQ(hair->picturePath(), "MakeupScene/Body/Hair/" + n + ".png");
        EXPECT_EQ(hair->getLocalZOrder(), 6);
        EXPECT_EQ(item(ItemCode::Lenses)->getItemSprite()->picturePath(),
                  "MakeupScene/Lenses/Images/" + n + ".png");
        run(0.3);
    }
    // The dress-up items hang under the full figure, so they move and hide with it.
    EXPECT_EQ(item(ItemCode::DressupHair)->getItemSprite()->getParent(), studio->fullBody);
    EXPECT_FALSE(studio->fullBody->isVisible());
    EXPECT_EQ(studio->figureOverlay->getOpacity(), 0);
}

TEST_F(MakeupSceneTest, ASecondFigureStartsWithHairFiveLensThreeAndItsOwnBody) {
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(item(ItemCode::MakeupHair)->getItemSprite()->picturePath(), "MakeupScene/Hair/Images/5.png");
    EXPECT_EQ(item(ItemCode::Lenses)->getSelectedSubItemNum(), 3);
    EXPECT_EQ(item(ItemCode::DressupHair)->getItemSprite()->picturePath(),
              "MakeupScene/Hair/Images/Dressup/5.png");
    EXPECT_EQ(studio->halfBody->picturePath(), "MakeupScene/Girls/Body/half body2.png");
    EXPECT_EQ(item(ItemCode::Face)->getItemSprite()->picturePath(), "MakeupScene/Girls/Body/face2.png");
    EXPECT_EQ(SettingsStore::shared().getString("Scene", ""), "MakeupScene");
    EXPECT_TRUE(SettingsStore::shared().getBool("Was In GamePlay", false));
}

TEST_F(MakeupSceneTest, TheEntrySlidesFromPageEightToPageOneBeforeTouchesCount) {
    SettingsStore::shared().setInt("Caharacter", 1);
    Director::get().replaceScene(MakeupScene::scene());
    run(0.1);
    studio = runningStudio();
    ASSERT_NE(studio, nullptr);
    const float w = Director::get().getWinSize().width;
    EXPECT_FALSE(studio->touchEnabled());
    EXPECT_LT(studio->pages.pagesHolder->getPositionX(), -6 * w);
    EXPECT_TRUE(studio->pages.pageNode(8)->isVisible());
    EXPECT_FALSE(studio->pages.pageNode(1)->isVisible());
    run(1.3);
    EXPECT_TRUE(studio->touchEnabled());
    EXPECT_FLOAT_EQ(studio->pages.pagesHolder->getPositionX(), 0);
    // Only the page in view is drawn; the tools of the other eight cost nothing.
    for (int page = 1; page <= MakeupScene::kPageCount; ++page) {
        EXPECT_EQ(studio->pages.pageNode(page)->isVisible(), page == 1) << "page " << page;
    }
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
}

TEST_F(MakeupSceneTest, SwipesTurnPagesFromSixtyPointsAndShorterOnesSnapBack) {
    ASSERT_NE(open(), nullptr);
    const float w = Director::get().getWinSize().width;
    struct Case {
        float dx;
        int startPage, endPage;
    };
    for (const Case c :
         {Case{-60, 1, 2}, Case{-59, 2, 2}, Case{60, 2, 1}, Case{-120, 1, 2}, Case{59, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx << " from page " << c.startPage);
        ASSERT_EQ(studio->pages.currentPage, c.startPage);
        drag({320, 40}, {320 + c.dx, 40}, 6);
        run(0.35);
        EXPECT_EQ(studio->pages.currentPage, c.endPage);
        EXPECT_FLOAT_EQ(studio->pages.pagesHolder->getPositionX(), -w * float(c.endPage - 1));
        EXPECT_TRUE(studio->touchEnabled());
        run(0.5);
    }
    EXPECT_EQ(effects("mfx/swipe left.mp3"), 2u);
    EXPECT_EQ(effects("mfx/swipe right.mp3"), 1u);
}

TEST_F(MakeupSceneTest, OnPageOneARightwardDragLeavesThePagesWhereTheyAre) {
    ASSERT_NE(open(), nullptr);
    down({300, 40});
    move({340, 40});
    EXPECT_FLOAT_EQ(studio->pages.pagesHolder->getPositionX(), 0);
    move({280, 40}); // back to the left of where it went down: the pages follow
    EXPECT_FLOAT_EQ(studio->pages.pagesHolder->getPositionX(), -20);
    up({400, 40});
    run(0.4);
    EXPECT_EQ(studio->pages.currentPage, 1);
    EXPECT_FLOAT_EQ(studio->pages.pagesHolder->getPositionX(), 0);
    EXPECT_EQ(effects("mfx/swipe right.mp3"), 0u);
}

TEST_F(MakeupSceneTest, NothingTurnsDuringThePageAnimationAndPageNineNeverTakesTouches) {
    ASSERT_NE(open(), nullptr);
    studio->showNextPage();
    run(0.1);
    studio->showNextPage();
    studio->showPrevPage();
    EXPECT_EQ(studio->pages.currentPage, 2);
    EXPECT_FALSE(studio->beginTouch({1, {320, 40}, {320, 40}, {320, 40}}));
    run(0.2);
    EXPECT_TRUE(studio->touchEnabled());
    toPage(8);
    log.clear();
    drag({500, 40}, {300, 40}, 6); // from page 8 onwards: the hand-over to dress-up starts at once
    EXPECT_EQ(studio->pages.currentPage, 9);
    EXPECT_TRUE(studio->inDressup); // the hand-over has begun
    run(0.5);
    EXPECT_FALSE(studio->touchEnabled());
    EXPECT_FALSE(studio->beginTouch({1, {320, 40}, {320, 40}, {320, 40}}));
    studio->showNextPage();
    EXPECT_EQ(studio->pages.currentPage, 9);
}

TEST_F(MakeupSceneTest, AnApplierLiftedAboveTheBarCancelsTheSwipeAndPicksOnce) {
    ASSERT_NE(open(), nullptr);
    toPage(kLipstickPage);
    const Vec2 tool = applierOf(kLipstick);
    audio->clearEntries();
    down(tool);
    move(tool + Vec2(0, 20)); // still on the bar: the touch may still swipe
    EXPECT_TRUE(studio->pages.swipeArmed);
    move(tool + Vec2(0, 150));
    EXPECT_FALSE(studio->pages.swipeArmed);
    move(tool + Vec2(0, 300));
    move(tool + Vec2(0, 330));
    up(tool + Vec2(0, 330));
    run(0.5);
    EXPECT_EQ(effects("mfx/itempick.mp3"), 1u);
    EXPECT_EQ(studio->pages.currentPage, kLipstickPage);
    // The applier went back to its place, turned upright.
    EXPECT_EQ(item(kLipstick)->getApplier()->getPosition(), item(kLipstick)->getApplierPosition());
    EXPECT_FLOAT_EQ(item(kLipstick)->getApplier()->getRotation(), 0);
}

TEST_F(MakeupSceneTest, APaintingAppliersSecondTouchKeepsTheBarWhileItsBottleToggles) {
    ASSERT_NE(open(), nullptr);
    toPage(kLipstickPage);
    const Vec2 applier = applierOf(kLipstick);
    engine::Node* bottle = studio->pages.pageNode(kLipstickPage)->getChildByTag(kLipstick + 100);
    ASSERT_NE(bottle, nullptr);
    const Vec2 bottleAt = worldCentre(bottle);
    test::tapAt(applier);
    EXPECT_EQ(studio->currentItem, item(kLipstick));
    EXPECT_TRUE(studio->sideBar.shown());
    run(0.6);
    test::tapAt(applier);
    run(0.6);
    EXPECT_TRUE(studio->sideBar.shown());
    for (const bool shown : {false, true, false}) {
        test::tapAt(bottleAt);
        EXPECT_EQ(studio->sideBar.shown(), shown);
        run(0.6);
    }
}

// Painting in the design frame and in a 1080 x 1920 one, where the 2x pictures are loaded: the
// canvases keep the pictures' size in points and take their texels per point, and lookups are in
// points either way.
class MakeupScenePaintTest : public MakeupSceneTest, public testing::WithParamInterface<engine::Size> {};

TEST_P(MakeupScenePaintTest, LipstickShowsExactlyWhereItWasPaintedAndTheEraserWipesItOff) {
    const engine::Size frame = GetParam();
    Director::get().setWinSize(frame);
    ASSERT_NE(open(), nullptr);
    // The face is the 2x picture in the large frame, at the 1x picture's size.
    auto* face = dynamic_cast<engine::Sprite*>(studio->pictureOf(ItemCode::Face));
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->hasPicture());
    EXPECT_EQ(face->getTexture()->scale(), frame.width > 640 ? 2 : 1);
    std::string error;
    const auto oneX = engine::Texture::loadFromFile(
        engine::FileService::shared().fullPathForAsset(face->picturePath()), error);
    ASSERT_NE(oneX, nullptr) << error;
    EXPECT_EQ(face->getContentSize(), oneX->size());
    toPage(kLipstickPage);
    MakeupItem* lipstick = item(kLipstick);
    const Vec2 centre = lipstick->getItemPosition();
    const int scale = frame.width > 640 ? 2 : 1;
    for (const engine::RenderTarget* canvas : {lipstick->getRTexture(), lipstick->getBaseCanvas()}) {
        EXPECT_EQ(canvas->scale(), scale);
        EXPECT_EQ(canvas->getTexture()->scale(), scale);
        EXPECT_EQ(canvas->pixelWidth(), canvas->getTexture()->width() * scale);
        EXPECT_EQ(canvas->getSprite()->getContentSize(), canvas->getTexture()->size());
    }
    paintLips(112, 150);
    ASSERT_NE(lipstick->getBrush().coverage(), nullptr);
    EXPECT_EQ(lipstick->getBrush().coverage()->scale(), scale);
    const int left = alphaAt(lipstick->getRTexture(), {130, 62}, centre);
    EXPECT_GT(left, 200) << "the painted left half of the lower lip";
    EXPECT_EQ(alphaAt(lipstick->getRTexture(), {185, 62}, centre), 0) << "the right half was not painted";
    EXPECT_EQ(alphaAt(lipstick->getRTexture(), {130, 30}, centre), -1)
        << "the chin is outside the lips' canvas";

    // Picking the eraser bakes the colour into the base canvas, even before it moves.
    MakeupEraser* eraser = eraserOf(kLipstick);
    ASSERT_NE(eraser, nullptr);
    const Vec2 pad = worldCentre(eraser);
    down(pad);
    EXPECT_TRUE(lipstick->getEraseMode());
    EXPECT_GT(alphaAt(lipstick->getBaseCanvas(), {130, 62}, centre), 200);
    EXPECT_EQ(alphaAt(lipstick->getRTexture(), {130, 62}, centre), 0);
    up(pad);
    run(0.5);
    // Dragged over the left corner, it wipes there and leaves the middle of the stroke.
    down(pad);
    for (float y = 56; y <= 86; y += 4) {
        move(onFace(*studio, {114, y}));
    }
    up(onFace(*studio, {114, 86}));
    EXPECT_LT(alphaAt(lipstick->getBaseCanvas(), {116, 76}, centre), 10);
    EXPECT_GT(alphaAt(lipstick->getBaseCanvas(), {140, 62}, centre), 200);
}

INSTANTIATE_TEST_SUITE_P(Frames, MakeupScenePaintTest,
                         testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920}),
                         [](const testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

// The same stroke covers the same share of the lips whether their canvas has one texel a point or
// four, and the canvas is as large in points.
TEST_F(MakeupSceneTest, AStrokePaintsTheSameShareOfTheLipsInEitherFrame) {
    struct Painted {
        engine::Size points;
        int scale = 0;
        double live = 0, coverage = 0;
    };
    const auto paintIn = [&](engine::Size frame) {
        Director::get().setWinSize(frame);
        Painted painted;
        if (!open()) {
            ADD_FAILURE() << "no studio";
            return painted;
        }
        toPage(kLipstickPage);
        MakeupItem* lipstick = item(kLipstick);
        paintLips(112, 150);
        painted.points = lipstick->getRTexture()->getSprite()->getContentSize();
        painted.scale = lipstick->getRTexture()->scale();
        painted.live = paintedShare(*lipstick->getRTexture());
        painted.coverage = paintedShare(*lipstick->getBrush().coverage());
        return painted;
    };
    const Painted small = paintIn({640, 960});
    const Painted large = paintIn({1080, 1920});
    EXPECT_EQ(small.scale, 1);
    EXPECT_EQ(large.scale, 2);
    EXPECT_EQ(small.points, large.points);
    EXPECT_GT(small.live, 0.05) << "the stroke paints a good part of the lips";
    EXPECT_LT(small.live, 0.6) << "but not all of them";
    // Dot rims fall on texel centres a little differently at four texels a point.
    EXPECT_NEAR(large.live, small.live, 0.01);
    EXPECT_NEAR(large.coverage, small.coverage, 0.01);
}

TEST_F(MakeupSceneTest, AnEraserDraggedSevenHundredFiftyPointsIsBackInHalfASecond) {
    ASSERT_NE(open(), nullptr);
    toPage(kLipstickPage);
    MakeupEraser* eraser = eraserOf(kLipstick);
    ASSERT_NE(eraser, nullptr);
    const Vec2 home = eraser->getInitialPos();
    const Vec2 start = worldCentre(eraser);
    down(start);
    move(start + Vec2(0, 200));
    move(eraser->getParent()->convertToWorldSpace(home + Vec2(0, 750)));
    up(eraser->getParent()->convertToWorldSpace(home + Vec2(0, 750)));
    EXPECT_EQ(eraser->getPosition(), home + Vec2(0, 750)); // the hold offset does not shift it
    run(0.45);
    EXPECT_GT(eraser->getPositionY(), home.y + 1);
    run(0.1);
    EXPECT_EQ(eraser->getPosition(), home);
    EXPECT_EQ(eraser->getLocalZOrder(), 12);
}

TEST_F(MakeupSceneTest, ATouchedShadowGreysWhileHeldAndPicksOnlyForAPlainCurrentItem) {
    ASSERT_NE(open(), nullptr);
    toPage(kLipstickPage);
    engine::Sprite* shadow = item(kLipstick)->getShadow();
    ASSERT_NE(shadow, nullptr);
    // A corner of the shadow the applier above it does not cover.
    const engine::Rect box = shadow->getBoundingBox();
    const Vec2 corner = shadow->getParent()->convertToWorldSpace({Vec2(box.maxX() - 1, box.minY() + 1)});
    ASSERT_FALSE(item(kLipstick)->getApplier()->getBoundingBox().containsPoint(
        shadow->getParent()->convertToNodeSpace(corner)));
    for (const bool plainCurrent : {true, false}) {
        SCOPED_TRACE(plainCurrent ? "the face is current" : "the lipstick is current");
        audio->clearEntries();
        down(corner);
        EXPECT_EQ(shadow->getColor().r, 166);
        EXPECT_EQ(shadow->getOpacity(), 220);
        up(corner);
        EXPECT_EQ(shadow->getColor().r, 255);
        EXPECT_EQ(shadow->getOpacity(), 255);
        EXPECT_EQ(effects("mfx/itempick.mp3"), plainCurrent ? 1u : 0u);
        run(0.5);
        test::tapAt(applierOf(kLipstick)); // the lipstick becomes current
        run(0.6);
    }
}

TEST_F(MakeupSceneTest, AToolTouchedWhileTheBarLeavesOpensItsTableAndItsCellsTakeTouches) {
    const auto bottle = [&] {
        return worldCentre(studio->pages.pageNode(kLipstickPage)->getChildByTag(kLipstick + 100));
    };
    struct Case {
        const char* what;
        // Sends the bar out from the blush's table and says which tool the finger touches then.
        std::function<Vec2()> sendTheBarOut;
    };
    const Case cases[] = {
        {"the lipstick just after a page change",
         [&] {
             studio->showNextPage();
             run(0.3); // the pages have arrived and take touches; the bar is still leaving
             return applierOf(kLipstick);
         }},
        {"the lipstick's bottle just after it closed the bar",
         [&] {
             toPage(kLipstickPage);
             test::tapAt(bottle()); // the lipstick's table
             run(0.6);
             test::tapAt(bottle()); // closed again
             run(0.2);
             return bottle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(), nullptr);
        toPage(kLipstickPage - 1);
        test::tapAt(applierOf(107)); // blush: the bar comes in with its colours
        run(0.6);
        ASSERT_TRUE(studio->sideBar.shown());
        const Vec2 tool = c.sendTheBarOut();
        ASSERT_TRUE(studio->touchEnabled());
        ASSERT_TRUE(studio->sideBar.moving());
        ASSERT_FALSE(studio->sideBar.shown());
        test::tapAt(tool);
        EXPECT_EQ(studio->currentItem, item(kLipstick));
        run(0.6);
        EXPECT_TRUE(studio->sideBar.shown());
        EXPECT_FLOAT_EQ(studio->sideHolder->getPositionX(), 0);
        test::tapCell(*studio->subItemsTable, 2); // a real touch where the cell shows
        EXPECT_EQ(item(kLipstick)->getSelectedSubItemNum(), 3);
    }
}

TEST_F(MakeupSceneTest, AnEraserCaughtOnItsWayHomeFollowsTheFinger) {
    ASSERT_NE(open(), nullptr);
    toPage(kLipstickPage);
    MakeupEraser* eraser = eraserOf(kLipstick);
    ASSERT_NE(eraser, nullptr);
    const Vec2 start = worldCentre(eraser);
    const Vec2 far = start + Vec2(0, 700);
    down(start);
    move(start + Vec2(0, 200));
    move(far);
    up(far);
    run(0.1); // flying home
    const Vec2 caught = worldCentre(eraser);
    ASSERT_LT(caught.y, far.y - 1);
    ASSERT_GT(caught.y, start.y + 100);
    down(caught);
    for (const Vec2 finger : {caught + Vec2(-60, 40), caught + Vec2(-120, 90)}) {
        move(finger);
        run(0.1);
        const Vec2 at = worldCentre(eraser);
        EXPECT_NEAR(at.x, finger.x, 0.5);
        EXPECT_NEAR(at.y, finger.y, 0.5);
    }
    up(caught + Vec2(-120, 90));
    run(0.6);
    EXPECT_EQ(eraser->getPosition(), eraser->getInitialPos());
}

TEST_F(MakeupSceneTest, APlainToolSoundsItsPickOnceATouch) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves; // from the tool
    };
    const Case cases[] = {
        {"tapped", {}},
        {"dragged off the bar", {{0, 20}, {0, 150}, {-80, 300}}},
        {"dragged along the bar", {{10, 0}, {20, 5}}},
    };
    ASSERT_NE(open(), nullptr);
    const Vec2 hairBrush = applierOf(ItemCode::MakeupHair);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio->clearEntries();
        down(hairBrush);
        for (const Vec2 m : c.moves) {
            move(hairBrush + m);
        }
        up(hairBrush + (c.moves.empty() ? Vec2() : c.moves.back()));
        run(0.6);
        EXPECT_EQ(effects("mfx/itempick.mp3"), 1u);
        EXPECT_EQ(studio->pages.currentPage, 1);
    }
}

TEST_F(MakeupSceneTest, ASecondOrThirdFiguresSetUpIsSilent) {
    for (const int figure : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "figure " << figure);
        audio->clearEntries();
        ASSERT_NE(open(figure), nullptr);
        EXPECT_EQ(item(ItemCode::Lenses)->getSelectedSubItemNum(), 3);
        for (const std::string& path : effects()) {
            EXPECT_EQ(path.rfind("Voice overs/", 0), std::string::npos) << path;
        }
    }
}

// The figure's hair and lens after a change of figure are chosen like any other: their cells say
// so, and the old choice's cell puts the old choice back.
TEST_F(MakeupSceneTest, AfterAFigureChangeTheCellOfTheOldHairOrLensAppliesItAgain) {
    struct Case {
        int code, oldCell;
        std::string oldPicture;
    };
    const Case cases[] = {
        {ItemCode::MakeupHair, 3, "MakeupScene/Hair/Images/4.png"},
        {ItemCode::Lenses, 3, "MakeupScene/Lenses/Images/4.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldPicture);
        ASSERT_NE(open(), nullptr);
        studio->currentItem = item(c.code);
        studio->subItemsTable->reloadData();
        touchCell(c.oldCell);
        ASSERT_EQ(item(c.code)->getItemSprite()->picturePath(), c.oldPicture);
        studio->currentItem = item(ItemCode::Face);
        studio->subItemsTable->reloadData();
        touchCell(1); // figure 2
        EXPECT_EQ(item(c.code)->getSelectedSubItemNum(), 2);
        EXPECT_NE(item(c.code)->getItemSprite()->picturePath(), c.oldPicture);
        studio->currentItem = item(c.code);
        studio->subItemsTable->reloadData();
        touchCell(c.oldCell);
        EXPECT_EQ(item(c.code)->getItemSprite()->picturePath(), c.oldPicture);
        EXPECT_EQ(item(c.code)->getSelectedSubItemNum(), c.oldCell + 1);
    }
}

// Dress-up hair n is studio hair n on the full figure: dress-up starts with the hair she wore.
TEST_F(MakeupSceneTest, TheDressupHairIsTheHairTheBrideWore) {
    struct Case {
        const char* what;
        int figure;
        std::function<void()> change;
        int hair;
    };
    const auto choose = [&](int code, int cell) {
        studio->currentItem = item(code);
        studio->subItemsTable->reloadData();
        touchCell(cell);
    };
    const Case cases[] = {
        {"figure 1 as built", 1, [] {}, 1},
        {"figure 2 as built", 2, [] {}, 5},
        {"figure 2 chosen in the face table (her auburn hair)", 1, [&] { choose(ItemCode::Face, 1); }, 2},
        {"figure 3 chosen in the face table", 2, [&] { choose(ItemCode::Face, 2); }, 3},
        {"hair 4 chosen in the hair table", 2, [&] { choose(ItemCode::MakeupHair, 3); }, 4},
        {"hair 3 after figure 2", 1, [&] { choose(ItemCode::Face, 1), choose(ItemCode::MakeupHair, 2); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(c.figure), nullptr);
        c.change();
        EXPECT_EQ(item(ItemCode::MakeupHair)->getSelectedSubItemNum(), c.hair);
        const MakeupItem* dressupHair = item(ItemCode::DressupHair);
        EXPECT_EQ(dressupHair->getSelectedSubItemNum(), c.hair);
        EXPECT_EQ(dressupHair->getItemSprite()->picturePath(),
                  "MakeupScene/Hair/Images/Dressup/" + std::to_string(c.hair) + ".png");
    }
}

// Through the hair colour scene of this run the bride comes with its colour: the studio hair
// nearest to it, in makeup and in dress-up. A colour stored by an earlier run is not hers now.
TEST_F(MakeupSceneTest, AHairColourChosenThisRunIsTheStudiosHair) {
    struct Case {
        int colour;
        bool thisRun;
        int figure, hair;
    };
    const Case cases[] = {
        {1, true, 2, 1}, {2, true, 1, 8},  {3, true, 1, 7},
        {4, true, 3, 7}, {3, false, 1, 1}, {3, false, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "colour " << c.colour << (c.thisRun ? " of this run" : " of a past run")
                     << ", figure " << c.figure);
        SettingsStore::shared().setInt("Selected Color", c.colour);
        SettingsStore::shared().setBool("Hair Color Chosen", c.thisRun);
        ASSERT_NE(open(c.figure), nullptr);
        const std::string n = std::to_string(c.hair);
        EXPECT_EQ(item(ItemCode::MakeupHair)->getSelectedSubItemNum(), c.hair);
        EXPECT_EQ(item(ItemCode::MakeupHair)->getItemSprite()->picturePath(),
                  "MakeupScene/Hair/Images/" + n + ".png");
        EXPECT_EQ(item(ItemCode::DressupHair)->getItemSprite()->picturePath(),
                  "MakeupScene/Hair/Images/Dressup/" + n + ".png");
    }
}

TEST_F(MakeupSceneTest, WithoutItsDataFilesTheStudioSaysWhichAndIsNotBuilt) {
    std::vector<std::string> messages;
    engine::MessageBox::setListener(
        [&](const std::string&, const std::string& text) { messages.push_back(text); });
    {
        test::AssetRoot empty("velmora-studio-without-data");
        EXPECT_EQ(MakeupScene::scene(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("MakeupData.plist"), std::string::npos) << messages[0];
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "MakeupData.plist"));

        std::filesystem::copy_file(std::string(VELMORA_TEST_ASSET_DIR) + "/MakeupData.plist",
                                   empty.path() + "/MakeupData.plist");
        EXPECT_EQ(MakeupScene::scene(), nullptr); // the items are there now, the erasers are not
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_NE(messages[1].find("MakeupEraserData.plist"), std::string::npos) << messages[1];
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "MakeupEraserData.plist"));
    }
    engine::MessageBox::setListener(nullptr);
    // Nothing of the refused studio was set: "Scene" still names what ran before.
    EXPECT_NE(SettingsStore::shared().getString("Scene"), "MakeupScene");
}

// A lipstick nobody can pick up or lips nobody can paint leave the studio unable to finish: it is
// refused like a data file it cannot serve with, naming the picture.
TEST_F(MakeupSceneTest, AToolOrPaintSurfaceOfOnePixelRefusesTheStudioNamingThePicture) {
    std::vector<std::string> messages;
    engine::MessageBox::setListener(
        [&](const std::string&, const std::string& text) { messages.push_back(text); });
    for (const std::string picture :
         {"MakeupScene/Lipsticks/1/Thumbnails/Applier/1.png", "MakeupScene/Lipsticks/1/Images/1.png"}) {
        SCOPED_TRACE(picture);
        messages.clear();
        log.clear();
        test::AssetRoot assets("velmora-studio-one-pixel");
        for (const char* data : {"MakeupData.plist", "MakeupEraserData.plist"}) {
            std::filesystem::copy_file(std::string(VELMORA_TEST_ASSET_DIR) + "/" + data,
                                       assets.path() + "/" + data);
        }
        test::writePicture(assets.path(), picture, 1, 1, engine::Color4B{200, 30, 60, 255});
        engine::TextureCache::shared().removeAll(); // the shipped picture of the same name goes
        EXPECT_EQ(MakeupScene::scene(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(picture + ": the "), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("1 x 1 pixels"), std::string::npos) << messages[0];
        EXPECT_EQ(log.count(engine::LogLevel::Error, picture), 1);
    }
    engine::MessageBox::setListener(nullptr);
    engine::TextureCache::shared().removeAll();
    EXPECT_NE(SettingsStore::shared().getString("Scene"), "MakeupScene");
}

TEST_F(MakeupSceneTest, ThePageDotsStayClearOfEveryPagesTools) {
    ASSERT_NE(open(), nullptr);
    const auto worldBox = [](const engine::Node& n) {
        const engine::Size s = n.getContentSize();
        return n.nodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height));
    };
    ASSERT_EQ(studio->pages.pageDots.size(), size_t(MakeupScene::kPageCount));
    for (int page = 1; page < MakeupScene::kPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        toPage(page);
        for (const auto& tool : studio->pages.pageNode(page)->getChildren()) {
            if (!tool->isVisible() || tool->getContentSize().width == 0) {
                continue;
            }
            const engine::Rect box = worldBox(*tool);
            for (const engine::Sprite* dot : studio->pages.pageDots) {
                EXPECT_FALSE(worldBox(*dot).intersectsRect(box)) << tool->picturePath();
            }
        }
    }
}

// A stored figure or mascara colour that names nothing (a damaged or foreign store) shows the
// first one with one warning, in the studio as in the salon: never a bride without face or body.
TEST_F(MakeupSceneTest, AStoredFigureOrMascaraColourOutsideWhatExistsShowsTheFirst) {
    const struct {
        const char* figure;
        const char* mascara;
    } cases[] = {{"0", "0"}, {"-1", "-1"}, {"4", "7"}, {"a figure", "a colour"}};
    const auto store = [](const char* key, const std::string& value) {
        if (value.find_first_not_of("-0123456789") == std::string::npos) {
            SettingsStore::shared().setInt(key, std::stoi(value));
        } else {
            SettingsStore::shared().setString(key, value);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        log.clear();
        engine::Log::forgetRepeats();
        store("Caharacter", c.figure);
        store("Mascara", c.mascara);
        Director::get().replaceScene(MakeupScene::scene());
        run(1.5);
        studio = runningStudio();
        ASSERT_NE(studio, nullptr);
        EXPECT_EQ(studio->halfBody->picturePath(), "MakeupScene/Girls/Body/half body1.png");
        EXPECT_NE(studio->halfBody->getTexture(), nullptr);
        EXPECT_EQ(studio->fullBody->picturePath(), "MakeupScene/Girls/Body/full body1.png");
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Caharacter\""), 1)
            << log.above(engine::LogLevel::Warning);
        // A mascara style above 1 comes from the stored colour's folder.
        MakeupItem* style = item(ItemCode::MascaraStyle);
        ASSERT_NE(style, nullptr);
        style->applySubItem(2, false);
        EXPECT_EQ(style->getItemSprite()->picturePath(), style->getSubItemsNamePrefix() + "1/1.png");
        EXPECT_NE(style->getItemSprite()->getTexture(), nullptr);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Mascara\""), 1)
            << log.above(engine::LogLevel::Warning);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "missing picture"), 0)
            << log.above(engine::LogLevel::Warning);
    }
}
