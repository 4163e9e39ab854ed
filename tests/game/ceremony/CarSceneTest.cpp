// The wedding car: the categories and what they dress, that the car keeps what was put on it, the
// next button and the drive (choices blocked, lights, horn, the next action once at 6 s), no horn
// once the car has been left for the main menu, the car as the studio embeds it, and two cars that never
// share which layer their table dresses.
#include "game/ceremony/CarScene.h"

#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/DialogHelper.h"
#include "game/shell/LoadingScene.h"
#include "support/SceneTest.h"

using engine::Director;

namespace {

CarScene* runningCar() {
    return test::runningLayer<CarScene>();
}

engine::ImageButton* categoryButton(const CarScene& car, int tag) {
    return dynamic_cast<engine::ImageButton*>(car.categoryMenu->getChildByTag(tag));
}

size_t sparkles(const CarScene& car) {
    size_t n = 0;
    for (const auto& child : car.car->getChildren()) {
        auto* effect = dynamic_cast<engine::ParticleSystem*>(child.get());
        n += effect && effect->descriptionPath() == "MakeupScene/dressblink.plist";
    }
    return n;
}

struct CategoryCase {
    int tag;
    size_t cells;
    const char* prefix;
    CarScene::CarLayer layer;
};

const CategoryCase kCategories[] = {
    {CarScene::kDecorations, 10, "CarScene/Decorations/", CarScene::DecorationLayer},
    {CarScene::kBalloons, 6, "CarScene/Balloons/", CarScene::BalloonLayer},
    {CarScene::kColours, 8, "CarScene/Colors/", CarScene::ColourLayer},
};

} // namespace

class CarSceneTest : public SceneTest {
protected:
    CarScene* open() {
        Director::get().replaceScene(CarScene::scene());
        return runningCar();
    }
};

TEST_F(CarSceneTest, ItStartsOnColoursWithABareCarAndNoNextButton) {
    CarScene* car = open();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->currentCategory, CarScene::kColours);
    EXPECT_EQ(car->itemTable->numberOfCells(), 8u);
    EXPECT_EQ(categoryButton(*car, CarScene::kColours)->normalImage(), "CarScene/Colors/btn2.png");
    EXPECT_EQ(categoryButton(*car, CarScene::kDecorations)->normalImage(), "CarScene/Decorations/btn1.png");
    EXPECT_EQ(categoryButton(*car, CarScene::kBalloons)->normalImage(), "CarScene/Balloons/btn1.png");
    EXPECT_EQ(car->colourLayer->picturePath(), "CarScene/Colors/Images/0.png");
    EXPECT_EQ(car->balloonLayer->picturePath(), "CarScene/Balloons/Images/0.png");
    EXPECT_EQ(car->decorationLayer->picturePath(), "CarScene/Decorations/Images/0.png");
    EXPECT_FALSE(car->nextButton->isVisible());
    EXPECT_FALSE(car->carLights->isVisible());
    run(3);
    EXPECT_FALSE(car->nextButton->isVisible()); // nothing shows it but a choice
}

TEST_F(CarSceneTest, EachCategoryDressesItsOwnLayerAndSwitchingKeepsWhatIsOnTheCar) {
    CarScene* car = open();
    test::tapCell(*car->itemTable, 1);
    EXPECT_EQ(car->colourLayer->picturePath(), "CarScene/Colors/Images/2.png");
    EXPECT_TRUE(car->nextButton->isVisible());
    int previous = CarScene::kColours;
    std::string previousPrefix = "CarScene/Colors/";
    for (const CategoryCase& c : kCategories) {
        SCOPED_TRACE(c.prefix);
        run(0.3);
        tap(categoryButton(*car, c.tag));
        EXPECT_EQ(car->itemTable->numberOfCells(), c.cells);
        EXPECT_EQ(car->selectedItem, c.layer);
        EXPECT_EQ(categoryButton(*car, c.tag)->normalImage(), std::string(c.prefix) + "btn2.png");
        EXPECT_EQ(categoryButton(*car, previous)->normalImage(), previousPrefix + "btn1.png");
        EXPECT_EQ(car->itemTable->cellAtIndex(0)->getChildren().front()->picturePath(),
                  std::string(c.prefix) + "Thumbnails/1.png");
        test::tapCell(*car->itemTable, 2);
        EXPECT_EQ(car->layerOf(c.layer)->picturePath(), std::string(c.prefix) + "Images/3.png");
        previous = c.tag;
        previousPrefix = c.prefix;
    }
    // Everything put on stays on: the colour was changed last, the other two are still there.
    EXPECT_EQ(car->colourLayer->picturePath(), "CarScene/Colors/Images/3.png");
    EXPECT_EQ(car->decorationLayer->picturePath(), "CarScene/Decorations/Images/3.png");
    EXPECT_EQ(car->balloonLayer->picturePath(), "CarScene/Balloons/Images/3.png");
    EXPECT_EQ(sparkles(*car), 4u); // one for every choice
    EXPECT_EQ(effects("mfx/shimmer.mp3"), 4u);
    EXPECT_EQ(effects("mfx/itemapply.mp3"), 3u);
}

TEST_F(CarSceneTest, DrivingBlocksChoicesAndLeadsToTheStudioFinaleOnceSixSecondsAfterThePress) {
    standIn("MakeupScene");
    CarScene* car = open();
    run(0.6);
    test::tapCell(*car->itemTable, 0);
    run(0.3);
    changes.clear();
    audio->clearEntries();
    tap(car->nextButton);
    EXPECT_TRUE(car->driving);
    EXPECT_FALSE(car->nextButton->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"CarScene/start.mp3"});

    // Choices are ignored while the car drives.
    tap(categoryButton(*car, CarScene::kBalloons));
    test::tapCell(*car->itemTable, 3);
    car->showItem(categoryButton(*car, CarScene::kBalloons));
    EXPECT_EQ(car->currentCategory, CarScene::kColours);
    EXPECT_EQ(car->colourLayer->picturePath(), "CarScene/Colors/Images/1.png");
    EXPECT_EQ(car->balloonLayer->picturePath(), "CarScene/Balloons/Images/0.png");
    EXPECT_EQ(effects().size(), 1u);

    // Lights dark for 2 s, then blinking; the horn at 2.
    bool litBefore = false, litAfter = false;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        run(1.0 / 60);
        (frame < 118 ? litBefore : litAfter) |= car->carLights->isVisible();
    }
    EXPECT_FALSE(litBefore);
    EXPECT_TRUE(litAfter);
    EXPECT_EQ(effects("CarScene/horn.mp3"), 1u);
    EXPECT_TRUE(changes.empty());
    run(2.9); // 5.9 s after the press
    EXPECT_TRUE(changes.empty());
    run(0.2);
    expectLoadingLeadsTo(1, "MakeupScene");
    EXPECT_TRUE(engine::SettingsStore::shared().getBool("Show FinalScene", false));
    EXPECT_EQ(changes.size(), 2u);
}

// Leaving for the main menu while the car drives: the horn it had timed does not sound under the
// main menu, though the car is still seen fading out when it was due.
TEST_F(CarSceneTest, LeftForTheMainMenuWhileDrivingItsHornNeverSounds) {
    standIn("MainMenuScene");
    CarScene* car = open();
    run(0.6);
    test::tapCell(*car->itemTable, 0);
    run(0.3);
    tap(car->nextButton);
    run(1.5);
    pressBack();
    ASSERT_TRUE(car->dialogHelper->dialogOpen);
    engine::Node* dialog = car->dialogHelper->getChildByTag(DialogHelper::kMainMenuDialog);
    ASSERT_NE(dialog, nullptr);
    engine::MenuItem* yes = nullptr;
    for (const auto& child : dialog->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get()); menu && !menu->items().empty()) {
            yes = menu->items().front();
        }
    }
    changes.clear();
    audio->clearEntries();
    tap(yes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "MainMenuScene");
    run(1.2); // the horn was due 0.5 s into the second-long fade
    EXPECT_EQ(effects("CarScene/horn.mp3"), 0u);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CarSceneTest, OnItsOwnItAsksForTheBannerAndAnInterstitialOnceItsEntryHasFinished) {
    Director::get().replaceScene(CarScene::scene(), engine::TransitionKind::Fade, 0.5f);
    run(0.4);
    EXPECT_TRUE(host->messages().empty());
    run(0.2);
    EXPECT_EQ(methods(), (std::vector<std::string>{"showBannerAd", "showAdMobInterstitial"}));
}

TEST_F(CarSceneTest, EmbeddedItRunsTheGivenActionOnceWithoutTheBackKeyOrEntryAds) {
    auto layer = CarScene::create();
    ASSERT_NE(layer, nullptr);
    CarScene* car = layer.get();
    int runs = 0;
    CarScene* given = nullptr;
    car->addNextButton([&](CarScene& scene) {
        ++runs;
        given = &scene;
    });
    EXPECT_FALSE(car->dialogHelper->backKeyEnabled);
    scene->addChild(std::move(layer));
    scene->onEnterTransitionDidFinish();
    EXPECT_TRUE(host->messages().empty());
    pressBack();
    EXPECT_FALSE(car->dialogHelper->dialogOpen);

    car->applyItem(5);
    car->nextButtonClicked();
    car->nextButtonClicked(); // a second press while driving changes nothing
    run(5.9);
    EXPECT_EQ(runs, 0);
    run(0.2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(given, car);
    run(7);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CarSceneTest, TwoCarsNeverShareWhichLayerTheirTableDresses) {
    auto studioCar = CarScene::create();
    scene->addChild(studioCar);
    tap(categoryButton(*studioCar, CarScene::kBalloons));
    auto ownCar = CarScene::create();
    EXPECT_EQ(ownCar->selectedItem, CarScene::ColourLayer);
    EXPECT_EQ(studioCar->selectedItem, CarScene::BalloonLayer);
    studioCar->applyItem(2);
    ownCar->applyItem(4);
    EXPECT_EQ(studioCar->balloonLayer->picturePath(), "CarScene/Balloons/Images/2.png");
    EXPECT_EQ(studioCar->colourLayer->picturePath(), "CarScene/Colors/Images/0.png");
    EXPECT_EQ(ownCar->colourLayer->picturePath(), "CarScene/Colors/Images/4.png");
    EXPECT_EQ(ownCar->balloonLayer->picturePath(), "CarScene/Balloons/Images/0.png");
}

TEST_F(CarSceneTest, TheCarStandsOnTheDriveAboveTheBarOnEveryWindowShape) {
    const engine::Size windows[] = {{640, 960}, {640, 1386}, {768, 1024}, {1080, 1920}};
    for (const engine::Size& window : windows) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        Director::get().setWinSize(window);
        CarScene* car = open();
        ASSERT_NE(car, nullptr);
        // The tyres touch the ground at y 16 of the car's pixels; the bar's rim is the top of the
        // bar top (bar point y 237); the drive of the background ends at y 340 of its 960.
        const float tyres = car->car->convertToWorldSpace({118, 16}).y;
        const float rim = car->bar->convertToWorldSpace({270, 237}).y;
        const float driveTop = 340 * window.height / 960;
        EXPECT_GT(tyres, rim + 8) << "the wheels stand on the bar's rim";
        EXPECT_LT(tyres, driveTop) << "the car floats above the drive";
    }
}
