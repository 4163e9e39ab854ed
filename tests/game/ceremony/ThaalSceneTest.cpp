// The thaal scene: what shows before and after a choice, repeated choices, that nothing about the
// thaal is kept, where next leads, and the scene drawn with its art before and after a choice.
#include "game/ceremony/ThaalScene.h"

#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/shell/LoadingScene.h"
#include "support/SceneTest.h"

using engine::Director;
using engine::SettingsStore;

namespace {

ThaalScene* runningThaal() {
    return test::runningLayer<ThaalScene>();
}

size_t sparkles(const ThaalScene& layer) {
    size_t n = 0;
    for (const auto& child : layer.thaal->getChildren()) {
        auto* effect = dynamic_cast<engine::ParticleSystem*>(child.get());
        n += effect && effect->descriptionPath() == "MakeupScene/dressblink.plist";
    }
    return n;
}

// A finger lifted where it went down, on the middle of cell `index` of the thaal table.
void tapCell(ThaalScene& layer, size_t index) {
    engine::TableViewCell* cell = layer.thaalTable->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << "cell " << index << " is not in view";
    const engine::Size size = cell->getContentSize();
    test::tapAt(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
}

} // namespace

class ThaalSceneTest : public SceneTest {
protected:
    ThaalScene* open() {
        Director::get().replaceScene(ThaalScene::scene());
        return runningThaal();
    }
};

TEST_F(ThaalSceneTest, BeforeAChoiceOnlyTheEmptyPlateShows) {
    SettingsStore::shared().setBool("Show Dressup", true);
    ThaalScene* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->thaal->picturePath(), "ThaalScene/Thaals/Images/0.png");
    EXPECT_FALSE(layer->rays->isVisible());
    EXPECT_FALSE(layer->nextButton->isVisible());
    EXPECT_EQ(sparkles(*layer), 0u);
    EXPECT_EQ(layer->thaalTable->numberOfCells(), 5u);
    EXPECT_FALSE(SettingsStore::shared().getBool("Show Dressup", true)); // cleared at set-up
    // The rays turn behind the plate even while hidden, so they show already turning.
    const float angle = layer->rays->getRotation();
    run(0.5);
    EXPECT_NE(layer->rays->getRotation(), angle);
}

TEST_F(ThaalSceneTest, ACellShowsItsThaalAndTheSameThaalTwiceAddsASecondSparkle) {
    ThaalScene* layer = open();
    tapCell(*layer, 2);
    EXPECT_EQ(layer->thaal->picturePath(), "ThaalScene/Thaals/Images/3.png");
    EXPECT_TRUE(layer->rays->isVisible());
    EXPECT_TRUE(layer->nextButton->isVisible());
    EXPECT_EQ(sparkles(*layer), 1u);
    EXPECT_EQ(effects("mfx/shimmer.mp3"), 1u);
    run(0.3); // the pop is over
    tapCell(*layer, 2);
    EXPECT_EQ(layer->thaal->picturePath(), "ThaalScene/Thaals/Images/3.png");
    EXPECT_EQ(sparkles(*layer), 2u);
    tapCell(*layer, 0);
    EXPECT_EQ(layer->thaal->picturePath(), "ThaalScene/Thaals/Images/1.png");
    EXPECT_EQ(sparkles(*layer), 3u);
    EXPECT_EQ(effects("mfx/shimmer.mp3"), 3u);
    // Each sparkle leaves once it has burnt out, so choosing all afternoon piles nothing up.
    run(6);
    EXPECT_EQ(sparkles(*layer), 0u);
    EXPECT_EQ(layer->thaal->picturePath(), "ThaalScene/Thaals/Images/1.png");
}

TEST_F(ThaalSceneTest, NothingAboutTheThaalIsStoredAndNextLeadsToTheMehndiThroughTheLoadingScene) {
    standIn("MehndiScene");
    ThaalScene* layer = open();
    changes.clear();
    const auto before = SettingsStore::shared().all();
    tapCell(*layer, 1);
    run(0.3);
    audio->clearEntries();
    tap(layer->nextButton);
    EXPECT_EQ(SettingsStore::shared().all(), before);
    EXPECT_TRUE(effects().empty()); // next plays no sound
    expectLoadingLeadsTo(7, "MehndiScene");
    EXPECT_EQ(SettingsStore::shared().all(), before);
}

TEST_F(ThaalSceneTest, TheInterstitialIsAskedForOnceTheEntryHasFinished) {
    Director::get().replaceScene(ThaalScene::scene(), engine::TransitionKind::Fade, 0.5f);
    run(0.4);
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
    run(0.2);
    const auto asked = host->messages("showAdMobInterstitial");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].params.asMap().at("Ad Num").asInt(), 1);
}

class ThaalScenePictureTest : public ScenePictureTest {};

TEST_F(ThaalScenePictureTest, TheSceneBeforeAndAfterAChoice) {
    Director::get().runWithScene(ThaalScene::scene());
    run(0.5);
    ThaalScene* layer = runningThaal();
    ASSERT_NE(layer, nullptr);
    const auto before = test::captureStage("thaal-before");
    tapCell(*layer, 1);
    run(1);
    const auto after = test::captureStage("thaal-after");
    // The plate's middle changes with the choice; the corners (background) do not.
    const auto middle = [](const std::vector<uint8_t>& px) { return test::pixelAt(px, 640, 320, 959 - 370); };
    EXPECT_FALSE(test::near(middle(before), middle(after), 20)) << middle(before) << " " << middle(after);
    EXPECT_TRUE(test::near(test::pixelAt(before, 640, 4, 300), test::pixelAt(after, 640, 4, 300), 2));
}
