// The hair colour scene: the colour reset on entry and handed to the shower, the brush revealing
// the chosen colour's paste that the shower starts from (the same on the screen), the developer
// that pours from Y(450) and the tube only above it, the brush's stroke steps and the first move at
// 245 that ends a phase, the squeezed paste gone into the mix, the sounds a release stops, and the
// way on to the shower.
#include "game/ceremony/HairColorScene.h"

#include "CeremonyTest.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/BrideFigure.h"
#include "game/common/MultiRes.h"
#include "game/salon/ShowerScene.h"
#include "game/shell/LoadingScene.h"
#include "support/SceneTest.h"

using engine::Director;
using engine::SettingsStore;
using engine::Vec2;

namespace {

engine::ProgressBar* barOf(const HairColorScene& layer) {
    return layer.progressBar;
}

} // namespace

class HairColorSceneTest : public SceneTest {
protected:
    HairColorScene* open() {
        Director::get().replaceScene(HairColorScene::scene());
        layer = test::runningLayer<HairColorScene>();
        return layer;
    }
    void chooseColor(size_t index) {
        engine::TableViewCell* cell = layer->colorTable->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        const engine::Size size = cell->getContentSize();
        tapAt(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // The colour chosen and the developer in its place, ready to be picked up.
    void toDeveloper() {
        chooseColor(1);
        run(1.6);
        ASSERT_TRUE(layer->touchEnabled());
    }
    void toTube() {
        toDeveloper();
        touches().touchBegan(test::middleOf(layer->developerBottle));
        touches().touchMoved({320, 460});
        touches().touchEnded({320, 460});
        run(6.6);
        ASSERT_TRUE(layer->touchEnabled());
    }
    void toMixing() {
        toTube();
        touches().touchBegan(test::middleOf(layer->colorTube));
        touches().touchMoved({320, 470});
        touches().touchEnded({320, 470});
        run(3.3);
        ASSERT_TRUE(layer->touchEnabled());
    }
    // A point where the brush's square (the applier's lower-left corner) lies on `target`.
    Vec2 brushOver(const engine::Sprite* target) {
        const Vec2 middle = test::middleOf(target);
        const float half = layer->applier->getBoundingBox().size.width / 2;
        return {middle.x + half - 10, middle.y + half - 10};
    }
    static engine::EventDispatcher& touches() { return Director::get().dispatcher(); }
    // The effects playing in a loop (one-shots stay "active" in the recorder until finished).
    std::vector<std::string> loops() const {
        std::vector<std::string> paths;
        for (unsigned id : audio->activeEffects()) {
            if (audio->isEffectLooping(id)) {
                paths.push_back(audio->effectPath(id));
            }
        }
        return paths;
    }

    HairColorScene* layer = nullptr;
};

TEST_F(HairColorSceneTest, EntryShowsHairFolderOneAndTheChoiceIsHandedToTheShower) {
    SettingsStore::shared().setInt("Selected Color", 3);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(layer->hair->picturePath(), "ShowerScene/Hair/1/start.png");
    EXPECT_EQ(layer->colorOverlay->getOpacity(), 0);
    EXPECT_EQ(SettingsStore::shared().getInt("Selected Color", 0), 1);
    EXPECT_EQ(SettingsStore::shared().getString("Scene"), "HairColorScene");
    EXPECT_TRUE(SettingsStore::shared().getBool("Was In GamePlay"));
    EXPECT_EQ(layer->colorTable->numberOfCells(), 4u);
    EXPECT_FALSE(layer->touchEnabled());

    chooseColor(2);
    EXPECT_EQ(layer->selectedColor, 3);
    EXPECT_EQ(SettingsStore::shared().getInt("Selected Color", 0), 3);
    EXPECT_FALSE(layer->colorTable->isTouchEnabled()); // no second choice
    run(1.6);
    ASSERT_NE(layer->mixBackground, nullptr);
    EXPECT_TRUE(layer->touchEnabled());
}

// Whatever colour is chosen, the brush reveals that colour's paste, and the shower puts the very
// same paste over the hair of that colour.
TEST_F(HairColorSceneTest, TheBrushRevealsTheChosenColoursPasteTheShowerStartsFrom) {
    for (int color = 1; color <= HairColorScene::kColorCount; ++color) {
        SCOPED_TRACE(color);
        ASSERT_NE(open(), nullptr);
        chooseColor(size_t(color - 1));
        const std::string paste = "ShowerScene/Hair/" + std::to_string(color) + "/color.png";
        EXPECT_EQ(layer->colorOverlay->picturePath(), paste);
        EXPECT_TRUE(layer->colorOverlay->hasPicture());
        EXPECT_EQ(layer->mixedColor, nullptr); // the mix comes later, of the same colour number
        Director::get().replaceScene(ShowerScene::scene());
        auto* shower = test::runningLayer<ShowerScene>();
        ASSERT_NE(shower, nullptr);
        EXPECT_EQ(shower->colorLayer->picturePath(), paste);
        EXPECT_EQ(shower->startHair->picturePath(),
                  "ShowerScene/Hair/" + std::to_string(color) + "/start.png");
    }
}

TEST_F(HairColorSceneTest, TheDeveloperPoursFromY450AndTheTubeOnlyAboveIt) {
    ASSERT_NE(open(), nullptr);
    toDeveloper();
    touches().touchBegan(test::middleOf(layer->developerBottle));
    EXPECT_TRUE(layer->developerHeld);
    touches().touchMoved({300, 449.5f});
    EXPECT_TRUE(layer->developerHeld);
    touches().touchMoved({300, 450});
    EXPECT_FALSE(layer->developerHeld);
    EXPECT_FALSE(layer->toolHeld);
    EXPECT_FALSE(layer->touchEnabled());
    touches().touchEnded({300, 450});
    run(6.6);

    touches().touchBegan(test::middleOf(layer->colorTube));
    EXPECT_TRUE(layer->tubeHeld);
    touches().touchMoved({300, 450});
    EXPECT_TRUE(layer->tubeHeld);
    touches().touchMoved({300, 450.5f});
    EXPECT_FALSE(layer->tubeHeld);
    EXPECT_FALSE(layer->touchEnabled());
    ASSERT_NE(layer->mixedColor, nullptr);
    EXPECT_EQ(layer->mixedColor->picturePath(), "HairColorScene/Hair Colors/Images/2.png");
}

TEST_F(HairColorSceneTest, MixingEndsOnTheFirstOverlappingMoveThatFindsItAt245) {
    ASSERT_NE(open(), nullptr);
    toMixing();
    touches().touchBegan(test::middleOf(layer->applier));
    ASSERT_TRUE(layer->applierHeld);
    EXPECT_EQ(loops(), std::vector<std::string>{"mfx/spoonmixing.mp3"});

    const Vec2 over = brushOver(layer->mixedColor);
    layer->strokeStep = 0.01f;  // where the cycle starts after set-up: this move makes it 0.76
    touches().touchMoved(over); // below 1, nothing shows yet
    EXPECT_EQ(layer->mixedColor->getOpacity(), 0);
    int moves = 1;
    int before = 0;
    float barBefore = 0;
    while (!layer->applierLoaded && moves < 400) {
        before = layer->mixedColor->getOpacity();
        barBefore = barOf(*layer)->getPercentage();
        touches().touchMoved({over.x + float(moves % 3), over.y});
        ++moves;
        if (moves == 120) { // the paste fades into the mix as the mix comes in
            ASSERT_NE(layer->colorBlob, nullptr);
            EXPECT_EQ(layer->colorBlob->getOpacity() + layer->mixedColor->getOpacity(), 255);
        }
    }
    ASSERT_TRUE(layer->applierLoaded);
    for (const auto& child : layer->bowl->getChildren()) { // the squeezed paste is all mixed in
        EXPECT_EQ(child->picturePath().find("Color Tube"), std::string::npos) << child->picturePath();
    }
    EXPECT_GT(before, 244);     // the move that ended it found 245 or more
    EXPECT_NEAR(moves, 246, 3); // about one opacity step a move
    EXPECT_NEAR(barBefore, 100, 1.5f);
    EXPECT_FLOAT_EQ(barOf(*layer)->getPercentage(), barBefore); // the last move left the bar
    EXPECT_EQ(layer->mixedColor->getOpacity(), 255);
    EXPECT_TRUE(loops().empty()); // the spoon sound stopped
    EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
}

TEST_F(HairColorSceneTest, ReleasingTheBrushStopsItsSoundAndPaintingRestoresItsScale) {
    ASSERT_NE(open(), nullptr);
    toMixing();
    touches().touchBegan(test::middleOf(layer->applier));
    touches().touchMoved(brushOver(layer->mixedColor));
    touches().touchEnded({0, 0});
    EXPECT_FALSE(layer->applierHeld);
    EXPECT_TRUE(loops().empty());

    layer->doneMixing();
    run(2.8); // the bowl and brush have gone down to the bar
    ASSERT_TRUE(layer->touchEnabled());
    touches().touchBegan(test::middleOf(layer->applier));
    ASSERT_TRUE(layer->applierHeld);
    EXPECT_FLOAT_EQ(layer->applier->getScale(), MultiRes::getMultiResAvg(0.85f));
    EXPECT_EQ(loops(), std::vector<std::string>{"mfx/scrub applying.mp3"});
    touches().touchMoved(brushOver(layer->colorOverlay));
    touches().touchEnded({0, 0});
    EXPECT_TRUE(loops().empty());
    EXPECT_FLOAT_EQ(layer->applier->getScale(), MultiRes::getMultiResAvg(0.65f));
}

TEST_F(HairColorSceneTest, PaintingFinishesWithTheNextButtonAndLaterMovesOnlyStep) {
    standIn("ShowerScene");
    ASSERT_NE(open(), nullptr);
    toMixing();
    layer->doneMixing();
    run(2.8);
    touches().touchBegan(test::middleOf(layer->applier));
    const Vec2 over = brushOver(layer->colorOverlay);
    for (int i = 0; i < 400 && layer->nextButton == nullptr; ++i) {
        touches().touchMoved({over.x, over.y + float(i % 2)});
    }
    ASSERT_NE(layer->nextButton, nullptr);
    EXPECT_EQ(layer->colorOverlay->getOpacity(), 255);
    EXPECT_FALSE(layer->progressBack->isVisible());
    const Vec2 rest = layer->applier->getPosition();
    touches().touchMoved({100, 100}); // the finger still down: nothing moves any more
    EXPECT_EQ(layer->applier->getPosition(), rest);
    touches().touchEnded({100, 100});

    changes.clear();
    audio->clearEntries();
    tap(layer->nextButton);
    EXPECT_EQ(effects("mfx/btn.mp3"), 1u);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "LoadingScene");
    run(0.6);
    auto* loading = test::runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(routeNumber(loading->route), 10);
    EXPECT_EQ(SettingsStore::shared().getInt("Selected Color", 0), 2);
}

TEST_F(HairColorSceneTest, TheBarSaysToPickAColourUntilOneIsChosen) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(layer->colorHint, nullptr);
    EXPECT_EQ(layer->colorHint->picturePath(), "HairColorScene/help.png");
    run(1.6); // the colours have come in
    ASSERT_NE(layer->colorTable, nullptr);
    EXPECT_TRUE(layer->colorHint->isVisible());
    // On the bar, and clear of the place the developer comes to.
    const engine::Rect hint = layer->colorHint->getBoundingBox();
    EXPECT_GT(hint.minY(), 0);
    EXPECT_LT(hint.maxY(), layer->bottomBar->getBoundingBox().maxY());
    chooseColor(1);
    run(0.1);
    EXPECT_FALSE(layer->colorHint->isVisible());
    run(8);
    EXPECT_FALSE(layer->colorHint->isVisible()); // one choice only: it does not come back
}

// On the screen: the hair the brush leaves at full colour is the hair the shower starts with, for
// a dark and a light colour alike.
class HairColorPictureTest : public ScenePictureTest, public testing::WithParamInterface<int> {};

TEST_P(HairColorPictureTest, ThePaintedHairIsTheHairTheShowerStartsWith) {
    Director::get().runWithScene(HairColorScene::scene());
    auto* layer = test::runningLayer<HairColorScene>();
    ASSERT_NE(layer, nullptr);
    layer->colorChosen(GetParam());
    layer->colorOverlay->setOpacity(255); // painted all over
    const std::vector<uint8_t> painted =
        test::captureStage("haircolor-painted-" + std::to_string(GetParam()));
    Director::get().runWithScene(ShowerScene::scene());
    const std::vector<uint8_t> shower = test::captureStage("shower-start-" + std::to_string(GetParam()));
    // the crown, both sides beside the face and both lengths over the shoulders (design points)
    for (const Vec2 p : {Vec2{250, 740}, Vec2{105, 550}, Vec2{400, 560}, Vec2{70, 360}, Vec2{400, 370}}) {
        const test::Rgba a = test::pixelAt(painted, 640, int(p.x), 959 - int(p.y));
        const test::Rgba b = test::pixelAt(shower, 640, int(p.x), 959 - int(p.y));
        EXPECT_TRUE(test::near(a, b, 6)) << p.x << ", " << p.y << ": " << a << " and " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, HairColorPictureTest, testing::Values(1, 3, 4));
