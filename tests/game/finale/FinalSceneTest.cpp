// The finale on a stand-in studio: backgrounds and grooms wrap, one fireworks burst at a time,
// the ads and the rate dialog when the screen opens, the other buttons, and the photo: what is in
// it and what is not, the saved file, a second photo after the preview, and a photo that cannot be
// written.
#include "game/finale/FinalScene.h"

#include "FinaleFixture.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Value.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/finale/Photo.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

using engine::Director;
using engine::MessageBridge;
using engine::SettingsStore;
using engine::Value;
using engine::ValueMap;

namespace {

engine::ImageButton* barButton(const FinalScene& finale, size_t index) {
    return dynamic_cast<engine::ImageButton*>(finale.buttonMenu->items().at(index));
}

enum Bar { Background, Groom, Flowers, FireworksButton, Camera, Rate, Like };

size_t effectsIn(const engine::Node& layer, const std::string& description) {
    size_t n = 0;
    for (const auto& child : layer.getChildren()) {
        auto* effect = dynamic_cast<engine::ParticleSystem*>(child.get());
        n += effect && effect->descriptionPath() == description;
    }
    return n;
}

} // namespace

class FinalSceneTest : public SceneTest {
protected:
    test::FinaleStudio* open() {
        Director::get().replaceScene(engine::Scene::withLayer<test::FinaleStudio>());
        return test::runningStudio();
    }
};

TEST_F(FinalSceneTest, BackgroundsWrapAfterSevenAndGroomsAfterFive) {
    test::FinaleStudio* studio = open();
    FinalScene* finale = studio->finalLayer;
    EXPECT_EQ(finale->backgroundSprite->getParent(), studio);
    EXPECT_EQ(finale->backgroundSprite->getLocalZOrder(), -3);
    EXPECT_EQ(finale->groomSprite->getParent(), studio);
    EXPECT_FALSE(finale->groomSprite->isVisible()); // until the screen opens
    const engine::Vec2 where = finale->backgroundSprite->getPosition();
    const std::vector<std::string> backgrounds = {"2", "3", "4", "5", "6", "7", "1"};
    for (const std::string& expected : backgrounds) {
        tap(barButton(*finale, Background));
        EXPECT_EQ(finale->backgroundSprite->picturePath(), "FinalScene/bgs/" + expected + ".png");
    }
    EXPECT_EQ(finale->backgroundSprite->getPosition(), where);
    EXPECT_EQ(effects("mfx/btn.mp3"), 7u);
    const std::vector<std::string> grooms = {"2", "3", "4", "5", "1", "2"};
    for (const std::string& expected : grooms) {
        tap(barButton(*finale, Groom));
        EXPECT_EQ(finale->groomSprite->picturePath(), "FinalScene/grooms/" + expected + ".png");
    }
    EXPECT_EQ(effects("mfx/itemapply.mp3"), 6u);
}

TEST_F(FinalSceneTest, TheFireworksButtonIsDisabledUntilTheBurstsLastFirework) {
    FinalScene* finale = open()->finalLayer;
    tap(barButton(*finale, FireworksButton));
    EXPECT_FALSE(finale->fireworksButton->isEnabled());
    EXPECT_EQ(effectsIn(*finale, "FinalScene/fireworks.plist"), 1u);
    run(1.1);
    tap(barButton(*finale, FireworksButton)); // ignored
    EXPECT_FALSE(finale->fireworksButton->isEnabled());
    EXPECT_EQ(effectsIn(*finale, "FinalScene/fireworks.plist"), 2u);
    run(0.1);
    EXPECT_TRUE(finale->fireworksButton->isEnabled());
    EXPECT_EQ(effectsIn(*finale, "FinalScene/fireworks.plist"), 3u);
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 1u);
    tap(barButton(*finale, FireworksButton));
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 2u);
}

TEST_F(FinalSceneTest, OpeningTheScreenAsksForAnAdAtOnceAndLaterAnAdOrTheRateDialogByTheCountsParity) {
    struct Case {
        int countBefore;
        bool rateDialog;
        int countAfter;
    };
    // The largest int is odd; the count goes on from 0 after it, never overflowing.
    for (const Case c : {Case{0, false, 1}, Case{1, true, 2}, Case{2, false, 3}, Case{7, true, 8},
                         Case{2147483647, true, 0}}) {
        SCOPED_TRACE(c.countBefore);
        SettingsStore::shared().setInt("Final Ad Count", c.countBefore);
        test::FinaleStudio* studio = open();
        host->clear();
        audio->clearEntries();
        studio->finalLayer->enableScreen();
        EXPECT_TRUE(studio->finalLayer->groomSprite->isVisible());
        EXPECT_EQ(methods(), (std::vector<std::string>{"hideBannerAd", "showAdMobInterstitial"}));
        ASSERT_FALSE(audio->entries("music").empty());
        EXPECT_EQ(audio->entries("music").back().path, "mfx/music.mp3");
        run(0.5);
        EXPECT_EQ(effectsIn(*studio->finalLayer, "FinalScene/petals.plist"), 0u);
        run(0.1); // 0.6: petals and a burst
        EXPECT_EQ(effectsIn(*studio->finalLayer, "FinalScene/petals.plist"), 1u);
        EXPECT_EQ(effectsIn(*studio->finalLayer, "FinalScene/fireworks.plist"), 1u);
        EXPECT_EQ(host->messages("showAdMobInterstitial").size(), 1u);
        run(0.15); // 0.75
        EXPECT_EQ(SettingsStore::shared().getInt("Final Ad Count", -1), c.countAfter);
        EXPECT_EQ(host->messages("showAdMobInterstitial").size(), c.rateDialog ? 1u : 2u);
        EXPECT_EQ(studio->dialogHelper->dialogOpen, c.rateDialog);
        EXPECT_EQ(studio->dialogHelper->openDialogTag, c.rateDialog ? DialogHelper::kRateDialog : 0);
    }
}

TEST_F(FinalSceneTest, RateLikeAndPetalButtonsDoWhatTheySay) {
    FinalScene* finale = open()->finalLayer;
    tap(barButton(*finale, Rate));
    EXPECT_TRUE(SettingsStore::shared().getBool("Rate us", false));
    tap(barButton(*finale, Like));
    tap(barButton(*finale, Flowers));
    EXPECT_EQ(methods(), (std::vector<std::string>{"rateApp", "logEvent", "logEvent", "fbLike"}));
    EXPECT_EQ(events(), (std::vector<std::string>{"Rate Button Clicked", "FBLike Button Clicked"}));
    EXPECT_EQ(effectsIn(*finale, "FinalScene/petals.plist"), 1u);
    EXPECT_EQ(effects(), (std::vector<std::string>{"mfx/btn.mp3", "mfx/btn.mp3", "mfx/magic.mp3"}));
}

class FinalScenePhotoTest : public ScenePictureTest {
protected:
    void SetUp() override {
        ScenePictureTest::SetUp();
        Director::get().runWithScene(engine::Scene::withLayer<test::FinaleStudio>());
        run(0.1);
        studio = test::runningStudio();
        ASSERT_NE(studio, nullptr);
        finale = studio->finalLayer;
        // The host answers as the desktop's does, with whether the copy reached the Pictures folder.
        host->setListener([this](const engine::RecordingHost::Message& m) {
            if (m.method == "saveScreenShot") {
                MessageBridge::shared().deliver(Photo::kSavedReply, Value(ValueMap{{"Value", copied}}));
            }
        });
    }
    // Presses the camera and lets the save report; the file then stands where the photo goes.
    void takePhoto() {
        test::tap(barButton(*finale, Camera));
        run(0.2);
    }
    // What the screen would show with the frame on and the bar, buttons, settings menu and banner
    // away: what the photo must hold.
    std::vector<uint8_t> screenAsPhotographed() {
        for (engine::Node* node : std::vector<engine::Node*>{finale->finalBar, finale->buttonMenu,
                                                             studio->settingsButton, studio->banner}) {
            node->setVisible(false);
        }
        engine::Sprite* frame = Screen::sprite(
            finale, "FinalScene/frame.png", {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = 20});
        std::vector<uint8_t> pixels = test::captureStage();
        frame->removeFromParent();
        for (engine::Node* node : std::vector<engine::Node*>{finale->finalBar, finale->buttonMenu,
                                                             studio->settingsButton, studio->banner}) {
            node->setVisible(true);
        }
        return pixels;
    }

    bool copied = true;
    test::MessageBoxes boxes;
    test::WritableFolder folder{"finale-photo"};
    test::FinaleStudio* studio = nullptr;
    FinalScene* finale = nullptr;
};

TEST_F(FinalScenePhotoTest, ThePhotoHoldsTheFrameAndTheBrideButNeitherBarNorButtonsNorBanner) {
    const std::vector<uint8_t> onScreen = test::captureStage("finale-before-photo");
    const std::vector<uint8_t> expected = screenAsPhotographed();
    takePhoto();

    const test::Decoded photo = test::decodePicture(folder.file("Velmora.jpg"));
    ASSERT_TRUE(photo.isJpeg);
    ASSERT_EQ(photo.width, 640); // the window's size
    ASSERT_EQ(photo.height, 960);
    struct Region {
        const char* what;
        int x, y, w, h; // from the top left
    };
    const Region regions[] = {
        {"bar and buttons", 40, 870, 560, 80}, {"settings menu", 10, 140, 60, 55},
        {"banner", 100, 0, 440, 60},           {"frame's left side", 0, 200, 18, 560},
        {"the bride", 220, 300, 80, 400},
    };
    for (const Region& r : regions) {
        SCOPED_TRACE(r.what);
        EXPECT_LT(test::meanDifference(photo.rgba, expected, r.x, r.y, r.w, r.h), 6.0);
    }
    // Where the bar, the settings menu, the banner and the frame are, the photo is not the screen.
    for (const Region& r : {regions[0], regions[1], regions[2], regions[3]}) {
        SCOPED_TRACE(r.what);
        EXPECT_GT(test::meanDifference(photo.rgba, onScreen, r.x, r.y, r.w, r.h), 12.0);
    }
    // The bride is the same in both.
    EXPECT_LT(test::meanDifference(photo.rgba, onScreen, 220, 300, 80, 400), 6.0);

    // The preview: the saved picture, tilted, over a dimming sheet, and nothing of the bar.
    auto* preview = dynamic_cast<engine::Sprite*>(studio->getChildByTag(FinalScene::kPreviewTag));
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(studio->getChildByTag(FinalScene::kSheetTag), nullptr);
    EXPECT_FLOAT_EQ(preview->getRotation(), 4);
    EXPECT_FLOAT_EQ(preview->getScaleX(), 0.85f);
    EXPECT_EQ(preview->getContentSize().width, 640);
    EXPECT_FALSE(finale->buttonMenu->isVisible());
    EXPECT_FALSE(finale->finalBar->isVisible());
    EXPECT_FALSE(studio->settingsButton->isVisible());
    EXPECT_TRUE(studio->banner->isVisible());
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Picture saved to Photos!"});
    EXPECT_EQ(boxes.titles, std::vector<std::string>{""});
    EXPECT_EQ(methods(), (std::vector<std::string>{"saveScreenShot", "logEvent"}));
    EXPECT_EQ(events(), std::vector<std::string>{"ScreenShot Button Clicked"});
    EXPECT_EQ(effects("mfx/camera.mp3"), 1u);
    run(1);
    test::captureStage("finale-photo-preview");
}

// The player hears "saved to Photos" only when the host says the copy is there, and after it was
// asked; a copy that failed is told as a failure, with the preview of the photo still shown.
TEST_F(FinalScenePhotoTest, TheSavedMessageFollowsTheHostsAnswer) {
    size_t boxesWhenAsked = 99;
    host->setListener([this, &boxesWhenAsked](const engine::RecordingHost::Message& m) {
        if (m.method == "saveScreenShot") {
            boxesWhenAsked = boxes.texts.size();
            MessageBridge::shared().deliver(Photo::kSavedReply, Value(ValueMap{{"Value", false}}));
        }
    });
    takePhoto();
    EXPECT_EQ(boxesWhenAsked, 0u) << "nothing is said before the host is asked";
    EXPECT_EQ(boxes.texts, std::vector<std::string>{Photo::kNotSavedMessage});
    EXPECT_NE(studio->getChildByTag(FinalScene::kPreviewTag), nullptr);

    // A host that never answers leaves the player untold rather than told something untrue.
    finale->crossButtonClicked();
    host->setListener(nullptr);
    boxes.texts.clear();
    takePhoto();
    run(1);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(host->messages("saveScreenShot").size(), 2u);
}

TEST_F(FinalScenePhotoTest, ASecondPhotoAfterClosingThePreviewShowsTheNewPicture) {
    // What the preview shows a little left of the bride's shoulder, in the photo's own pixels.
    const auto previewPixel = [this] {
        auto* preview = studio->getChildByTag(FinalScene::kPreviewTag);
        const engine::Vec2 at = preview->convertToWorldSpace({140, 960 - 250});
        return test::pixelAt(test::captureStage(), 640, int(at.x), 959 - int(at.y));
    };
    takePhoto();
    const test::Rgba first = previewPixel();
    engine::ImageButton* close = nullptr;
    for (const auto& child : studio->getChildByTag(FinalScene::kPreviewTag)->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
            close = dynamic_cast<engine::ImageButton*>(menu->items().at(0));
        }
    }
    ASSERT_NE(close, nullptr);
    test::tap(close);
    EXPECT_EQ(studio->getChildByTag(FinalScene::kPreviewTag), nullptr);
    EXPECT_EQ(studio->getChildByTag(FinalScene::kSheetTag), nullptr);
    EXPECT_TRUE(finale->buttonMenu->isVisible());
    EXPECT_TRUE(finale->finalBar->isVisible());
    EXPECT_TRUE(studio->settingsButton->isVisible());

    for (int i = 0; i < 3; ++i) {
        test::tap(barButton(*finale, Background)); // background 4: another picture behind the bride
    }
    takePhoto();
    const test::Rgba second = previewPixel();
    EXPECT_FALSE(test::near(first, second, 30)) << first << " " << second;
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(host->messages("saveScreenShot").size(), 2u);
}

TEST_F(FinalScenePhotoTest, APhotoThatCannotBeWrittenSaysSoAndShowsNoOldPicture) {
    takePhoto();
    finale->crossButtonClicked();
    ASSERT_TRUE(std::filesystem::exists(folder.file("Velmora.jpg"))); // the old photo stays on disk
    boxes.texts.clear();
    host->clear();
    {
        // A full disk: the new file can be begun but not finished.
        test::FileSizeLimit fullDisk(8192);
        takePhoto();
    }
    EXPECT_EQ(boxes.texts, std::vector<std::string>{Photo::kNotSavedMessage});
    EXPECT_TRUE(host->messages("saveScreenShot").empty());
    EXPECT_EQ(studio->getChildByTag(FinalScene::kPreviewTag), nullptr);
    EXPECT_EQ(studio->getChildByTag(FinalScene::kSheetTag), nullptr);
    EXPECT_TRUE(finale->buttonMenu->isVisible());
    EXPECT_TRUE(finale->finalBar->isVisible());
    EXPECT_TRUE(studio->settingsButton->isVisible());
    EXPECT_TRUE(studio->banner->isVisible());
    EXPECT_FALSE(finale->isTakingPhoto());

    const test::Decoded old = test::decodePicture(folder.file("Velmora.jpg"));
    EXPECT_TRUE(old.isJpeg) << "the photo before is left whole";
    for (const auto& entry : std::filesystem::directory_iterator(folder.file(""))) {
        EXPECT_EQ(entry.path().filename(), "Velmora.jpg") << "nothing half-written is left behind";
    }

    // Once there is room again the camera works as before.
    takePhoto();
    EXPECT_NE(studio->getChildByTag(FinalScene::kPreviewTag), nullptr);
    EXPECT_EQ(host->messages("saveScreenShot").size(), 1u);
}
