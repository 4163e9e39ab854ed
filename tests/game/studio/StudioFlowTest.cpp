// The studio's stages on the game's own data: the entry modes, makeup to dress-up (next, page 9)
// and back, the review request once a run and its reply, next twice on to the car, the car on to
// the finale, one click a navigation press, and the settings menu's camera in makeup, dress-up
// and on the car.
#include "../finale/FinaleFixture.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Value.h"
#include "engine/render/PictureWarmer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ToggleButton.h"
#include "game/ceremony/CarScene.h"
#include "game/common/SettingsButton.h"
#include "game/finale/FinalScene.h"
#include "game/finale/Photo.h"
#include "game/items/ItemCodes.h"
#include "game/studio/DressupLayer.h"
#include "game/studio/MakeupScene.h"
#include "support/SceneTest.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

using engine::Director;
using engine::SettingsStore;

namespace {

MakeupScene* runningStudio() {
    return test::runningLayer<MakeupScene>();
}

engine::MenuItem* navigation(const MakeupScene& studio, size_t index) {
    return studio.navigationMenu->items().at(index);
}

// The face's centre in the world and its scale.
engine::Vec2 faceAt(const MakeupScene& studio) {
    const engine::Node* face = studio.pictureOf(ItemCode::Face);
    return face->getParent()->convertToWorldSpace(face->getPosition());
}

size_t count(const std::vector<std::string>& all, const std::string& one) {
    return size_t(std::count(all.begin(), all.end(), one));
}

} // namespace

class StudioFlowTest : public SceneTest {
protected:
    // The studio entered as the loading scene enters it, with its fade over.
    MakeupScene* enter() {
        Director::get().replaceScene(MakeupScene::scene(), engine::TransitionKind::Fade, 0.5f);
        run(0.6);
        studio = runningStudio();
        return studio;
    }
    // In makeup, with the pages slid to page 1, everything the entry sent forgotten.
    MakeupScene* enterMakeup() {
        enter();
        run(1.2);
        host->clear();
        return studio;
    }
    void toDressup() {
        studio->nextButtonClicked();
        run(1.1);
    }

    MakeupScene* studio = nullptr;
};

TEST_F(StudioFlowTest, EnteringOnTheFinaleAsksForNoReviewAndNoEntryInterstitial) {
    SettingsStore::shared().setBool("Show FinalScene", true);
    ASSERT_NE(enter(), nullptr);
    // Only the finale's own messages: the banner swap and its interstitial.
    EXPECT_EQ(methods(), (std::vector<std::string>{"dismissNativeAd", "showBannerAd", "hideBannerAd",
                                                   "showAdMobInterstitial"}));
    EXPECT_FALSE(SettingsStore::shared().getBool("In App Review", false));
    EXPECT_TRUE(studio->finalLayer->isVisible());
    EXPECT_TRUE(studio->finalLayer->groomSprite->isVisible());
    EXPECT_FALSE(studio->carLayer->isVisible());
    EXPECT_FALSE(studio->dressupLayer->isVisible());
    EXPECT_FALSE(studio->navigationMenu->isVisible());
    EXPECT_FALSE(studio->halfBody->isVisible());
    EXPECT_TRUE(studio->fullBody->isVisible());
    // The bride stands at (260, 370) with her face on the full figure.
    EXPECT_EQ(studio->fullBody->getPosition(), engine::Vec2(260, 370));
    const engine::Vec2 face = faceAt(*studio),
                       expected = studio->fullBody->convertToWorldSpace({134.5f, 708.5f});
    EXPECT_NEAR(face.x, expected.x, 0.01);
    EXPECT_NEAR(face.y, expected.y, 0.01);
    EXPECT_FLOAT_EQ(studio->pictureOf(ItemCode::Face)->getScaleX(), 0.27f);
    // The default make-up is on the face.
    std::vector<std::string> makeup;
    for (const auto& child : studio->pictureOf(ItemCode::Face)->getChildren()) {
        makeup.push_back(child->picturePath());
    }
    for (const char* picture : {"MakeupScene/Eyeshades/Images/1.png", "MakeupScene/EyeLiners/Images/1.png",
                                "MakeupScene/Mascara/1/Images/1.png", "MakeupScene/Blushon/Images/1.png",
                                "MakeupScene/Lipsticks/1/Images/1.png"}) {
        EXPECT_EQ(count(makeup, picture), 1u) << picture;
    }
    run(1);
    EXPECT_TRUE(host->messages("showReviewDialog").empty());
}

TEST_F(StudioFlowTest, TheFirstDressupOfARunAsksForTheReviewAndLaterOnesForAnInterstitial) {
    ASSERT_NE(enterMakeup(), nullptr);
    EXPECT_FALSE(studio->inDressup);
    toDressup();
    EXPECT_TRUE(studio->inDressup);
    ASSERT_EQ(host->messages("showReviewDialog").size(), 1u);
    EXPECT_EQ(host->messages("showReviewDialog")[0].params.asMap().at("to_be_called").asString(),
              "reviewDialogStatus");
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
    EXPECT_TRUE(SettingsStore::shared().getBool("In App Review", false));
    EXPECT_TRUE(studio->dressupLayer->isVisible());
    EXPECT_TRUE(studio->navigationMenu->isVisible());
    EXPECT_TRUE(studio->dressupLayer->background->isVisible());
    EXPECT_FALSE(studio->halfBody->isVisible());
    EXPECT_FALSE(studio->bottomBar->isVisible());
    EXPECT_FALSE(studio->touchEnabled());
    EXPECT_FLOAT_EQ(studio->pictureOf(ItemCode::Face)->getScaleX(), 0.27f);
    // On the figure, under the dress-up hair and veil, which would otherwise lie behind it.
    EXPECT_EQ(studio->pictureOf(ItemCode::Face)->getParent(), studio->fullBody);
    EXPECT_LT(studio->pictureOf(ItemCode::Face)->getLocalZOrder(),
              studio->pictureOf(ItemCode::DressupHair)->getLocalZOrder());

    // Back to makeup on page 8: an interstitial, touches on.
    host->clear();
    tap(navigation(*studio, 0));
    EXPECT_FALSE(studio->inDressup);
    run(0.6);
    EXPECT_TRUE(studio->halfBody->isVisible());
    EXPECT_FALSE(studio->dressupLayer->isVisible());
    EXPECT_FALSE(studio->navigationMenu->isVisible());
    EXPECT_EQ(studio->pages.currentPage, 8);
    EXPECT_TRUE(studio->touchEnabled());
    EXPECT_FLOAT_EQ(studio->pictureOf(ItemCode::Face)->getScaleX(), 1);
    EXPECT_EQ(studio->pictureOf(ItemCode::Face)->getParent(), studio);
    EXPECT_EQ(methods(), std::vector<std::string>{"showAdMobInterstitial"});

    // A second dress-up in this run: an interstitial instead of the review; a new studio in the
    // same run does the same.
    host->clear();
    toDressup();
    EXPECT_TRUE(host->messages("showReviewDialog").empty());
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
    enterMakeup();
    toDressup();
    EXPECT_TRUE(host->messages("showReviewDialog").empty());
    EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
}

TEST_F(StudioFlowTest, AReviewReplyAsksForAnInterstitialUnlessItSaysTrue) {
    struct Case {
        const char* what;
        engine::Value reply;
        size_t interstitials;
    };
    const Case cases[] = {
        {"not a dictionary", engine::Value(true), 1},
        {"no Value", engine::Value(engine::ValueMap{}), 1},
        {"Value false", engine::Value(engine::ValueMap{{"Value", false}}), 1},
        {"Value true", engine::Value(engine::ValueMap{{"Value", true}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore::shared().setBool("In App Review", false);
        enterMakeup();
        toDressup();
        ASSERT_EQ(host->messages("showReviewDialog").size(), 1u);
        host->clear();
        engine::MessageBridge::shared().deliver("reviewDialogStatus", c.reply);
        run(0.1);
        EXPECT_EQ(host->messages("showAdMobInterstitial").size(), c.interstitials);
    }
}

TEST_F(StudioFlowTest, PageNineIsNextAndNextTwiceQuicklyGoesOnToTheCar) {
    ASSERT_NE(enterMakeup(), nullptr);
    while (studio->pages.currentPage < 8) {
        studio->showNextPage();
        run(0.3);
    }
    studio->showNextPage(); // page 9: the same as next
    EXPECT_TRUE(studio->inDressup);
    studio->nextButtonClicked(); // the second press before dress-up has even shown
    EXPECT_FALSE(studio->inDressup);
    EXPECT_EQ(SettingsStore::shared().getString("Scene", ""), "FinalScene");
    EXPECT_FALSE(studio->navigationMenu->isEnabled());
    run(1);
    EXPECT_NE(studio->getChildByTag(12210), nullptr); // the loading screen
    EXPECT_FALSE(studio->carLayer->isVisible());
    host->clear();
    run(3.1);
    EXPECT_TRUE(studio->carLayer->isVisible());
    EXPECT_EQ(methods(),
              (std::vector<std::string>{"showBannerAd", "dismissNativeAd", "showAdMobInterstitial"}));
    run(1.5);
    EXPECT_EQ(studio->getChildByTag(12210), nullptr);
}

TEST_F(StudioFlowTest, TheCarsNextLeadsToTheFinaleThroughTheLoadingScreen) {
    ASSERT_NE(enterMakeup(), nullptr);
    toDressup();
    tap(navigation(*studio, 1)); // next in dress-up: the car
    run(5.1);
    ASSERT_TRUE(studio->carLayer->isVisible());
    studio->carLayer->applyItem(3);
    pressBack(); // the car has no back key of its own in the studio; the studio's dialog opens
    EXPECT_TRUE(studio->dialogHelper->dialogOpen);
    EXPECT_FALSE(studio->carLayer->dialogHelper->dialogOpen);
    studio->dialogHelper->noClicked();
    run(0.5);
    tap(studio->carLayer->nextButton);
    run(6.6); // the drive, then the screen goes black and the loading screen shows
    EXPECT_NE(studio->getChildByTag(12210), nullptr);
    EXPECT_FALSE(studio->finalLayer->isVisible());
    changes.clear();
    audio->clearEntries();
    run(4);
    EXPECT_TRUE(studio->finalLayer->isVisible());
    EXPECT_FALSE(studio->carLayer->isVisible());
    EXPECT_FALSE(studio->background->isVisible());
    EXPECT_EQ(effects("mfx/chime.mp3"), 1u);
    EXPECT_TRUE(changes.empty()); // all inside the one scene
    EXPECT_EQ(SettingsStore::shared().getInt("Final Ad Count", 0), 0);
    run(1);
    EXPECT_EQ(SettingsStore::shared().getInt("Final Ad Count", 0), 1);
}

TEST_F(StudioFlowTest, EnteringOnDressupGoesStraightThereAndStillAsksForTheReview) {
    SettingsStore::shared().setBool("Show Dressup", true);
    SettingsStore::shared().setBool("Show FinalScene", true); // dress-up wins
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(studio->inDressup);
    EXPECT_TRUE(studio->dressupLayer->isVisible());
    EXPECT_FALSE(studio->finalLayer->isVisible());
    EXPECT_EQ(studio->pages.currentPage, 8);
    // "Show FinalScene" is set too, so no review and no interstitial.
    EXPECT_TRUE(host->messages("showReviewDialog").empty());
    EXPECT_TRUE(host->messages("showAdMobInterstitial").empty());
}

// A navigation press with the settings menu open folds the menu, which clicks: the press itself
// then makes no second click in the same frame.
TEST_F(StudioFlowTest, ANavigationButtonClicksOnceWhetherOrNotTheSettingsMenuIsOpen) {
    for (const size_t button : {size_t(0), size_t(1)}) { // back, next
        for (const bool menuOpen : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (button == 0 ? "back" : "next") << (menuOpen ? ", menu open" : ", menu shut"));
            ASSERT_NE(enterMakeup(), nullptr);
            toDressup();
            if (menuOpen) {
                tap(studio->settingsButton->settingsToggle);
                run(0.5);
                ASSERT_TRUE(studio->settingsButton->isOpen());
            }
            audio->clearEntries();
            tap(navigation(*studio, button));
            EXPECT_FALSE(studio->settingsButton->isOpen());
            EXPECT_EQ(effects("mfx/btn.mp3"), 1u);
            run(0.1);
        }
    }
}

class StudioPhotoTest : public ScenePictureTest {
protected:
    void SetUp() override {
        ScenePictureTest::SetUp();
        // The host answers as the desktop's does, with whether the copy reached the Pictures folder.
        host->setListener([](const engine::RecordingHost::Message& m) {
            if (m.method == "saveScreenShot") {
                engine::MessageBridge::shared().deliver(Photo::kSavedReply,
                                                        engine::Value(engine::ValueMap{{"Value", true}}));
            }
        });
    }
    MakeupScene* enterMakeup() {
        Director::get().runWithScene(MakeupScene::scene());
        run(2);
        return runningStudio();
    }
    test::MessageBoxes boxes;
    test::WritableFolder folder{"studio-photo"};
};

TEST_F(StudioPhotoTest, TheSettingsCameraPhotographsMakeupAndDressupWithoutTheirBars) {
    MakeupScene* studio = enterMakeup();
    ASSERT_NE(studio, nullptr);
    ASSERT_NE(studio->settingsButton->cameraButton, nullptr); // the studio wrote "Scene" first
    studio->settingsButton->cameraButtonClicked();
    EXPECT_FALSE(studio->settingsButton->cameraButton->isEnabled());
    EXPECT_TRUE(studio->bottomBar->isVisible());
    EXPECT_TRUE(studio->pages.pagesHolder->isVisible());
    run(0.2);
    const test::Decoded photo = test::decodePicture(folder.file("Velmora.jpg"));
    ASSERT_TRUE(photo.isJpeg);
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.height, 960);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{Photo::kSavedMessage});
    EXPECT_EQ(methods().back(), "logEvent");
    EXPECT_EQ(host->messages("saveScreenShot").size(), 1u);
    EXPECT_TRUE(studio->settingsButton->cameraButton->isEnabled());
    EXPECT_EQ(studio->getChildByTag(FinalScene::kPreviewTag), nullptr); // no preview here
    // The bottom bar is not in it: the photo's bottom is the frame over the bride, not the bar.
    const std::vector<uint8_t> screen = test::captureStage();
    EXPECT_GT(test::meanDifference(photo.rgba, screen, 40, 850, 560, 80), 12.0);

    studio->nextButtonClicked();
    run(1.2);
    studio->settingsButton->cameraButtonClicked();
    run(0.2);
    EXPECT_FALSE(studio->bottomBar->isVisible()); // dress-up keeps its bars away
    EXPECT_FALSE(studio->pages.pagesHolder->isVisible());
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(host->messages("saveScreenShot").size(), 2u);
}

TEST_F(StudioPhotoTest, OnTheFinaleTheSettingsCameraTakesTheFinalesPhotoEvenWhenEnteredStraightThere) {
    // Entered on the finale, the studio never wrote "FinalScene": the stage decides.
    SettingsStore::shared().setBool("Show FinalScene", true);
    MakeupScene* studio = enterMakeup();
    ASSERT_NE(studio, nullptr);
    ASSERT_TRUE(studio->finalLayer->isVisible());
    EXPECT_EQ(SettingsStore::shared().getString("Scene", ""), "MakeupScene");
    studio->settingsButton->cameraButtonClicked();
    run(0.2);
    EXPECT_NE(studio->getChildByTag(FinalScene::kPreviewTag), nullptr);
    EXPECT_FALSE(studio->bottomBar->isVisible()); // the makeup bars never come back over the finale
    EXPECT_FALSE(studio->pages.pagesHolder->isVisible());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{Photo::kSavedMessage});
}

TEST_F(StudioPhotoTest, OnTheCarTheSettingsCameraLeavesOutTheCarsOwnSettingsButtonAndBanner) {
    MakeupScene* studio = enterMakeup();
    ASSERT_NE(studio, nullptr);
    studio->nextButtonClicked();
    run(1.2);
    studio->nextButtonClicked(); // on to the car
    run(6);                      // the cover has lifted
    CarScene* car = studio->carLayer;
    ASSERT_TRUE(car->isVisible());
    ASSERT_NE(car->banner, nullptr);
    const auto photo = [&] {
        studio->settingsButton->cameraButtonClicked();
        run(0.2);
        const test::Decoded taken = test::decodePicture(folder.file("Velmora.jpg"));
        EXPECT_TRUE(taken.isJpeg);
        return taken.rgba;
    };
    const std::vector<uint8_t> taken = photo();
    EXPECT_TRUE(car->settingsButton->isVisible()); // back as they were
    EXPECT_TRUE(car->banner->isVisible());
    run(2.5); // the flash is over
    // The same photo of a car that has no settings button or banner of its own.
    car->settingsButton->setVisible(false);
    car->banner->setVisible(false);
    const std::vector<uint8_t> withoutCarChrome = photo();
    // The settings button's corner and the banner's strip (rows from the top).
    for (const auto& [x, y, w, h] :
         {std::array<int, 4>{10, 135, 60, 60}, std::array<int, 4>{0, 0, 640, 40}}) {
        SCOPED_TRACE(testing::Message() << "region at (" << x << ", " << y << ")");
        EXPECT_LT(test::meanDifference(taken, withoutCarChrome, x, y, w, h), 3.0);
    }
}

// The stages after makeup are built hidden with the studio: what the entry shows is decoded at
// set-up, the dress-up's pictures when it is first drawn.
TEST_F(StudioPhotoTest, TheDressupsPicturesAreDecodedWhenFirstDrawn) {
    MakeupScene* studio = enterMakeup();
    ASSERT_NE(studio, nullptr);
    test::captureStage();
    // The sprites under `node` shown when it is, and of those the ones whose picture waits.
    const auto sprites = [](const engine::Node& node) {
        std::pair<size_t, size_t> shownAndWaiting;
        std::function<void(const engine::Node&)> visit = [&](const engine::Node& n) {
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
                sprite && sprite->getTexture()) {
                ++shownAndWaiting.first;
                shownAndWaiting.second += sprite->getTexture()->awaitsDecoding();
            }
            for (const auto& child : n.getChildren()) {
                if (child->isVisible()) {
                    visit(*child);
                }
            }
        };
        visit(node);
        return shownAndWaiting;
    };
    EXPECT_EQ(sprites(*studio).second, 0u); // the makeup as the entry shows it
    const auto [inDressup, waitingAtEntry] = sprites(*studio->dressupLayer);
    EXPECT_GT(waitingAtEntry, 5u);
    EXPECT_GT(sprites(*studio->carLayer).second, 5u);
    EXPECT_GT(sprites(*studio->finalLayer).second, 0u);

    studio->nextButtonClicked();
    run(1.2);
    test::captureStage();
    EXPECT_EQ(sprites(*studio->dressupLayer), std::make_pair(inDressup, size_t(0)));
    EXPECT_EQ(sprites(*studio).second, 0u);
}

// A stage asked for starts its pictures decoding: by the end of the cover (dress-up) or of the
// loading screen (the car, the finale) they are ready, before the stage is first drawn.
TEST_F(StudioPhotoTest, EachStagesPicturesAreDecodedAheadWhileItsCoverPlays) {
    MakeupScene* studio = enterMakeup();
    ASSERT_NE(studio, nullptr);
    const auto waiting = [](const engine::Node& node) {
        size_t count = 0;
        std::function<void(const engine::Node&)> visit = [&](const engine::Node& n) {
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
                sprite && sprite->getTexture()) {
                count += sprite->getTexture()->awaitsDecoding();
            }
            for (const auto& child : n.getChildren()) {
                if (child->isVisible()) {
                    visit(*child);
                }
            }
        };
        visit(node);
        return count;
    };
    const std::pair<const char*, std::function<engine::Node*()>> stages[] = {
        {"dress-up", [&] { return studio->dressupLayer; }},
        {"car", [&] { return studio->carLayer; }},
        {"finale", [&] { return studio->finalLayer; }},
    };
    for (const auto& [name, layer] : stages) {
        SCOPED_TRACE(name);
        ASSERT_GT(waiting(*layer()), 0u) << "nothing left to decode ahead";
        if (layer() == studio->finalLayer) {
            studio->stages.showFinalScreen(); // what the car's drive ends in
        } else {
            studio->nextButtonClicked();
        }
        engine::PictureWarmer::shared().finish(); // as far as the worker gets under the cover
        EXPECT_EQ(waiting(*layer()), 0u);
        run(layer() == studio->dressupLayer ? 1.2 : 5.5);
        ASSERT_TRUE(layer()->isVisible());
    }
}
