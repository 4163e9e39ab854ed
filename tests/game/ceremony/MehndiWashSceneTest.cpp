// The mehndi wash: the design it reads back (and a damaged store), the shower that must be
// picked up to wash, 205 moves from wet to washed wherever the shower goes, a release that keeps
// what was washed, and the end: the shower leaves, the next button leads to plucking. Drawn: the
// paste the mehndi scene paints and the stain the wash leaves, on the hand itself.
#include "game/ceremony/MehndiWashScene.h"

#include "CeremonyTest.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "game/ceremony/MehndiScene.h"
#include "game/shell/LoadingScene.h"
#include "support/SceneTest.h"

#include <optional>
#include <string>

using engine::Director;
using engine::LogLevel;
using engine::SettingsStore;

namespace {

engine::Sprite* dryLayer(const MehndiWashScene& layer, size_t hand) {
    return static_cast<engine::Sprite*>(layer.wetLayers[hand]->getParent()->getChildByTag(2));
}

} // namespace

class MehndiWashSceneTest : public SceneTest {
protected:
    MehndiWashScene* open() {
        Director::get().replaceScene(MehndiWashScene::scene());
        MehndiWashScene* layer = test::runningLayer<MehndiWashScene>();
        if (layer && layer->showerHead->getContentSize().width == 0) {
            // Without the spa's shower picture in this build the head still needs its size to be
            // picked up; the touch logic is what is tested here.
            layer->showerHead->setContentSize({170, 210});
        }
        run(1.2); // the shower has arrived
        return layer;
    }
    engine::Vec2 showerCentre(const MehndiWashScene& layer) {
        const engine::Rect box = layer.showerHead->getBoundingBox();
        return {box.midX(), box.midY()};
    }
    void moves(int count, engine::Vec2 from) {
        for (int i = 0; i < count; ++i) {
            Director::get().dispatcher().touchMoved({from.x - float(i % 40), from.y - float(i % 25)});
        }
    }
};

TEST_F(MehndiWashSceneTest, TheStoredDesignShowsWetOverDryAndDesignOneWithoutOne) {
    struct Case {
        std::optional<int> stored;
        int shown;
        bool warned;
    };
    // The store starts empty, so the first case reads no value at all.
    for (const Case& c : {Case{std::nullopt, 1, false}, Case{5, 5, false}, Case{6, 6, false},
                          Case{0, 1, true}, Case{7, 1, true}, Case{-3, 1, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        if (c.stored) {
            SettingsStore::shared().setInt("Mehndi", *c.stored);
        }
        log.clear();
        engine::Log::forgetRepeats();
        MehndiWashScene* layer = open();
        ASSERT_NE(layer, nullptr);
        for (size_t hand = 0; hand < 2; ++hand) {
            EXPECT_EQ(layer->wetLayers[hand]->picturePath(),
                      "MehndiScene/Mehndi/Images/" + std::to_string(c.shown) + ".png");
            EXPECT_EQ(dryLayer(*layer, hand)->picturePath(),
                      "MehndiScene/Mehndi/Images/" + std::to_string(c.shown) + " dry.png");
            EXPECT_EQ(layer->wetLayers[hand]->isFlippedX(), hand == 0);
            EXPECT_EQ(dryLayer(*layer, hand)->isFlippedX(), hand == 0);
        }
        EXPECT_EQ(log.count(LogLevel::Warning, "\"Mehndi\""), c.warned ? 1 : 0)
            << log.above(LogLevel::Warning);
    }
}

TEST_F(MehndiWashSceneTest, ATouchBesideTheShowerIsClaimedButWashesNothing) {
    MehndiWashScene* layer = open();
    auto& touches = Director::get().dispatcher();
    touches.touchBegan({100, 300});
    moves(30, {120, 320});
    touches.touchEnded({120, 320});
    EXPECT_FALSE(layer->showering);
    EXPECT_EQ(layer->wetLayers[0]->getOpacity(), 255);
    EXPECT_EQ(effects("mfx/shower.mp3"), 0u);
}

TEST_F(MehndiWashSceneTest, TwoHundredAndFiveMovesWashAndTheNextOneEndsIt) {
    MehndiWashScene* layer = open();
    auto& touches = Director::get().dispatcher();
    touches.touchBegan(showerCentre(*layer));
    EXPECT_TRUE(layer->showering);
    EXPECT_EQ(layer->showerHead->picturePath(), "SpaScene/shower2.png");
    EXPECT_TRUE(layer->showerSpray->isVisible());
    ASSERT_EQ(audio->entries("effect").size(), 1u);
    EXPECT_TRUE(audio->entries("effect")[0].loop);

    moves(100, {300, 500});
    touches.touchEnded({300, 500}); // a release keeps what was washed
    EXPECT_EQ(layer->wetLayers[0]->getOpacity(), 155);
    EXPECT_EQ(layer->wetLayers[1]->getOpacity(), 155);
    EXPECT_FALSE(layer->showering);
    EXPECT_FALSE(layer->showerSpray->isVisible());
    EXPECT_EQ(layer->showerHead->getPosition(), engine::Vec2(520, 705));
    EXPECT_EQ(layer->showerHead->picturePath(), "SpaScene/shower.png");
    EXPECT_TRUE(audio->activeEffects().empty());

    touches.touchBegan(showerCentre(*layer));
    moves(105, {200, 400});
    EXPECT_EQ(layer->wetLayers[0]->getOpacity(), 50);
    EXPECT_FALSE(layer->washDone);
    EXPECT_EQ(effects("mfx/completion.mp3"), 0u);
    moves(1, {200, 400}); // the 206th
    EXPECT_TRUE(layer->washDone);
    EXPECT_EQ(layer->wetLayers[0]->getOpacity(), 0);
    EXPECT_EQ(layer->wetLayers[1]->getOpacity(), 0);
    EXPECT_EQ(dryLayer(*layer, 0)->getOpacity(), 255);
    EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
    EXPECT_FALSE(layer->washText->isVisible());
    EXPECT_TRUE(audio->activeEffects().empty() ||
                audio->effectPath(audio->activeEffects()[0]) != "mfx/shower.mp3");
    touches.touchEnded({200, 400});

    EXPECT_FALSE(layer->nextButton->isVisible());
    run(0.6);
    EXPECT_TRUE(layer->nextButton->isVisible());
    EXPECT_FALSE(layer->showerHead->isVisible());
    // Once washed no touch is claimed: the shower cannot be picked up again.
    touches.touchBegan(showerCentre(*layer));
    EXPECT_FALSE(layer->showering);
}

TEST_F(MehndiWashSceneTest, TheBarsMeterFillsWithTheWashAndIsFullOnceItIsDone) {
    MehndiWashScene* layer = open();
    ASSERT_NE(layer->washMeter, nullptr);
    EXPECT_FLOAT_EQ(layer->washMeter->getPercentage(), 0);
    auto& touches = Director::get().dispatcher();
    touches.touchBegan(showerCentre(*layer));
    // 255 to 50 is the whole wash: each quarter of it shows as a quarter of the bar.
    const struct {
        int moves;
        float percent;
    } steps[] = {{41, 20}, {41, 40}, {82, 80}, {41, 100}};
    for (const auto& step : steps) {
        moves(step.moves, {300, 500});
        run(0.02);
        EXPECT_NEAR(layer->washMeter->getPercentage(), step.percent, 0.6) << step.moves;
    }
    EXPECT_FALSE(layer->washDone);
    moves(1, {300, 500});
    run(0.02);
    EXPECT_TRUE(layer->washDone);
    EXPECT_FLOAT_EQ(layer->washMeter->getPercentage(), 100); // the paste is gone: no going back
    // The meter stands on the bar under the hands, clear of the hands themselves.
    const engine::Rect meter = layer->washMeter->getParent()->getBoundingBox();
    EXPECT_LT(meter.maxY(), 162);
    EXPECT_GT(meter.minY(), 30);
}

TEST_F(MehndiWashSceneTest, NextLeadsToPluckingThroughTheLoadingScene) {
    standIn("PluckingScene");
    MehndiWashScene* layer = open();
    layer->doneWashing();
    layer->doneWashing(); // once only
    EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
    run(0.6);
    changes.clear();
    audio->clearEntries();
    tap(layer->nextButton);
    EXPECT_TRUE(effects().empty());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "LoadingScene");
    run(0.6);
    auto* loading = test::runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(routeNumber(loading->route), 4);
    run(4);
    EXPECT_EQ(Director::get().getRunningScene()->className(), "PluckingScene");
}

namespace {

struct InkCount {
    int paste = 0; // dark brown, wet
    int stain = 0; // henna red, dried
};

// The inks in the right hand's palm, its bottom at design height `handY`.
InkCount inkOnRightPalm(const std::vector<uint8_t>& px, int handY) {
    InkCount count;
    for (int y = 960 - handY - 270; y < 960 - handY - 120; ++y) {
        for (int x = 430; x < 580; ++x) {
            const test::Rgba p = test::pixelAt(px, 640, x, y);
            count.paste += p.r < 110 && p.g < 80;
            count.stain += p.r > 140 && p.r - p.g > 70;
        }
    }
    return count;
}

} // namespace

class MehndiPictureTest : public ScenePictureTest {};

TEST_F(MehndiPictureTest, ThePastePaintedOnTheHandWashesOffToTheStain) {
    Director::get().runWithScene(MehndiScene::scene());
    run(0.5);
    auto* mehndi = test::runningLayer<MehndiScene>();
    ASSERT_NE(mehndi, nullptr);
    const InkCount bare = inkOnRightPalm(test::captureStage("mehndi-bare"), 200);
    mehndi->applyMehndi(2);
    run(4.2);
    const InkCount painted = inkOnRightPalm(test::captureStage("mehndi-painted"), 200);
    EXPECT_LT(bare.paste + bare.stain, 50) << bare.paste << " " << bare.stain;
    EXPECT_GT(painted.paste, 3000) << painted.paste;

    Director::get().replaceScene(MehndiWashScene::scene());
    run(1.2);
    auto* wash = test::runningLayer<MehndiWashScene>();
    ASSERT_NE(wash, nullptr);
    const InkCount wet = inkOnRightPalm(test::captureStage("wash-wet"), 80);
    wash->doneWashing();
    run(0.6);
    const InkCount washed = inkOnRightPalm(test::captureStage("wash-washed"), 80);
    EXPECT_GT(wet.paste, 3000) << wet.paste;
    EXPECT_LT(washed.paste, wet.paste / 10) << washed.paste;
    EXPECT_GT(washed.stain, 3000) << washed.stain;
}
