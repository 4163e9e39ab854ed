// The loading interlude: its host messages, the fireworks burst at 0.25 s, and each of the twelve
// routes taken at 4 s with its flow setting written at that moment and its own transition; ids
// outside the table and routes whose scene is not part of the game leave the loading scene up.
#include "game/shell/LoadingScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PictureWarmer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "engine/ui/ProgressBar.h"
#include "game/shell/RouteTable.h"
#include "support/SceneTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

using engine::SettingsStore;
using engine::TransitionKind;

namespace {

std::vector<engine::ParticleSystem*> fireworksIn(engine::Node* layer) {
    std::vector<engine::ParticleSystem*> found;
    for (const auto& child : layer->getChildren()) {
        if (auto* fx = dynamic_cast<engine::ParticleSystem*>(child.get())) {
            found.push_back(fx);
        }
    }
    return found;
}

} // namespace

class LoadingSceneTest : public SceneTest {
protected:
    // Shows the loading scene for route number `routeId` (any number, so unknown ones too) the
    // way every caller does, under a fade of 0.5, from a running scene; the clock starts when it
    // is on the stage.
    LoadingScene* enter(int routeId) {
        auto loading = LoadingScene::scene(static_cast<Route>(routeId));
        auto* layer = test::layerOf<LoadingScene>(loading.get());
        engine::Director::get().replaceScene(loading, TransitionKind::Fade, 0.5f);
        changes.clear();
        return layer;
    }
};

TEST_F(LoadingSceneTest, AsksForTheNativeAdAndBurstsFireworksAtAQuarterSecond) {
    engine::Director::get().setWinSize({720, 1280});
    LoadingScene* loading = enter(4);
    EXPECT_EQ(routeNumber(loading->route), 4);
    EXPECT_EQ(methods(), (std::vector<std::string>{"hideBannerAd", "hideAppLovinBannerAd", "showNativeAd"}));
    // The backdrop, the text, the bar of the wait and the window onto the activity ahead.
    ASSERT_EQ(loading->getChildrenCount(), 4u);
    EXPECT_EQ(loading->getChildren()[0]->picturePath(), "MainMenuScene/bg.png");
    EXPECT_EQ(loading->getChildren()[1]->picturePath(), "LoadingScene/text.png");
    EXPECT_FLOAT_EQ(loading->getChildren()[1]->getPositionY(), 740 * 1280.0f / 960);
    EXPECT_EQ(loading->getChildren()[2]->picturePath(), "HairColorScene/bar back.png");
    EXPECT_EQ(loading->getChildren()[3]->picturePath(), "LoadingScene/Next/4.png");

    run(0.2);
    EXPECT_TRUE(fireworksIn(loading).empty());
    EXPECT_TRUE(effects().empty());
    run(0.1);
    ASSERT_EQ(fireworksIn(loading).size(), 1u);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/fireworks.mp3"});
    run(0.65); // 0.25 + 0.7 = 0.95
    EXPECT_EQ(fireworksIn(loading).size(), 2u);
    run(0.45); // 0.25 + 1.15 = 1.4
    EXPECT_EQ(fireworksIn(loading).size(), 3u);

    const auto fireworks = fireworksIn(loading);
    const engine::Vec2 expected[] = {{120, 790}, {550, 540}, {230, 300}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fireworks[i]->descriptionPath(), "FinalScene/fireworks.plist");
        EXPECT_FLOAT_EQ(fireworks[i]->getPositionX(), expected[i].x * 720.0f / 640) << i;
        EXPECT_FLOAT_EQ(fireworks[i]->getPositionY(), expected[i].y * 1280.0f / 960) << i;
        EXPECT_FLOAT_EQ(fireworks[i]->getScale(), 1.0f) << i;
        EXPECT_EQ(fireworks[i]->getLocalZOrder(), 0);
    }
    // One burst, one sound, and each effect leaves the scene once it has burnt out (by 3.3 s).
    run(2.5);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/fireworks.mp3"});
    EXPECT_TRUE(fireworksIn(loading).empty());
}

// Every route: nothing is written before 4 s; at 4 s the flow setting, the host messages, the
// gameplay music and the change to the route's scene under its transition.
TEST_F(LoadingSceneTest, EveryRouteWritesItsSettingAtFourSecondsAndTakesItsTransition) {
    struct Expected {
        int id;
        std::optional<std::pair<const char*, bool>> setting;
        const char* scene;
        TransitionKind transition;
    };
    const Expected routes[] = {
        {1, {{"Show FinalScene", true}}, "MakeupScene", TransitionKind::Fade},
        {2, {{"Show Dressup", true}}, "MakeupScene", TransitionKind::Fade},
        {3, {{"Show Dressup", false}}, "MakeupScene", TransitionKind::Fade},
        {4, {}, "PluckingScene", TransitionKind::Fade},
        {5, {}, "ThaalScene", TransitionKind::Fade},
        {6, {}, "SelectionScene", TransitionKind::FlipX},
        {7, {}, "MehndiScene", TransitionKind::Fade},
        {8, {}, "CarScene", TransitionKind::Fade},
        {9, {}, "HairColorScene", TransitionKind::Fade},
        {10, {}, "ShowerScene", TransitionKind::Fade},
        {11, {}, "MassageScene", TransitionKind::Fade},
        {12, {}, "HaldiMakingScene", TransitionKind::Fade},
    };
    ASSERT_EQ(RouteTable::routes().size(), std::size(routes));
    for (const Expected& route : routes) {
        SCOPED_TRACE(testing::Message() << "route " << route.id);
        engine::Director::get().reset();
        engine::Director::get().runWithScene(engine::Scene::create());
        watchSceneChanges();
        SettingsStore::openShared("");
        audio->clearEntries();
        standIn(route.scene);
        // The opposite of what the route writes, so the write shows; the other flag untouched.
        if (route.setting) {
            SettingsStore::shared().setBool(route.setting->first, !route.setting->second);
        }
        const auto before = SettingsStore::shared().all();

        enter(route.id);
        host->clear();
        run(3.95);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(SettingsStore::shared().all(), before);
        EXPECT_TRUE(host->messages().empty());

        run(0.1);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].scene, route.scene);
        EXPECT_EQ(changes[0].transition, route.transition);
        EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
        EXPECT_NEAR(changes[0].time, 4.0, 1.5 / 60);
        if (route.setting) {
            EXPECT_EQ(SettingsStore::shared().getBool(route.setting->first, !route.setting->second),
                      route.setting->second);
            EXPECT_EQ(SettingsStore::shared().all().size(), before.size());
        } else {
            EXPECT_EQ(SettingsStore::shared().all(), before);
        }
        EXPECT_EQ(methods(), (std::vector<std::string>{"dismissNativeAd", "showBannerAd"}));
        EXPECT_EQ(audio->musicPath(), "mfx/gp.mp3");
        EXPECT_TRUE(audio->isMusicLooping());

        run(0.6);
        EXPECT_EQ(engine::Director::get().getRunningScene()->className(), route.scene);
    }
}

// Route 3 opens the studio on makeup even when dress-up was asked for before.
TEST_F(LoadingSceneTest, TheNextScenesPicturesAreDecodedDuringTheWait) {
    // The build lists the pictures each route's scene is set up with.
    std::ifstream list(engine::FileService::shared().fullPathForAsset("Preload/route-10.txt"));
    std::vector<std::string> pictures;
    for (std::string line; std::getline(list, line);) {
        pictures.push_back(line);
    }
    ASSERT_GT(pictures.size(), 10u);
    engine::TextureCache::shared().removeAll();
    enter(routeNumber(Route::Shower));
    for (int i = 0; i < 100 && engine::PictureWarmer::shared().progress() < 1; ++i) {
        run(0.03);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run(0.03); // the last one handed over
    ASSERT_NE(test::runningLayer<LoadingScene>(), nullptr) << "still waiting";
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(engine::TextureCache::shared().contains(picture)) << picture;
    }
    run(4);
    EXPECT_EQ(engine::Director::get().getRunningScene()->className(), "ShowerScene");
}

TEST_F(LoadingSceneTest, RouteThreeClearsAnEarlierDressUpRequest) {
    standIn("MakeupScene");
    SettingsStore::shared().setBool("Show Dressup", true);
    enter(3);
    run(2);
    EXPECT_TRUE(SettingsStore::shared().getBool("Show Dressup"));
    run(2.1);
    EXPECT_FALSE(SettingsStore::shared().getBool("Show Dressup", true));
}

TEST_F(LoadingSceneTest, UnknownRoutesAndScenesNotYetInTheGameLeaveTheLoadingSceneUp) {
    absent("MakeupScene");
    SettingsStore::shared().setBool("MfxOff", true);
    for (int id : {0, 13, -1, 1}) {
        SCOPED_TRACE(testing::Message() << "route " << id);
        LoadingScene* loading = enter(id);
        const auto before = SettingsStore::shared().all();
        host->clear();
        run(10);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(engine::Director::get().getRunningScene(), loading->getParent());
        // The loading time still ends as usual: ads swapped, the music loaded but silent.
        EXPECT_EQ(methods(), (std::vector<std::string>{"dismissNativeAd", "showBannerAd"}));
        EXPECT_EQ(audio->musicPath(), "mfx/gp.mp3");
        EXPECT_TRUE(audio->isMusicPaused());
        EXPECT_EQ(SettingsStore::shared().all(), before);
    }
    // Not silently: the missing scene and the unknown routes are named (route 0, a scripted start
    // without a route, is not an error).
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no scene is registered as MakeupScene"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "route 13 does not exist"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "route -1 does not exist"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "route 0"), 0);
}

// A route that cannot be taken is no dead end: the back key offers the main-menu dialog, and its
// yes leads home (before, the loading scene answered nothing, for good).
TEST_F(LoadingSceneTest, AfterARefusedRouteTheBackKeyStillLeadsHome) {
    absent("MakeupScene");
    LoadingScene* loading = enter(1);
    run(4.1);
    ASSERT_TRUE(changes.empty());
    engine::Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
    run(0.5);
    engine::Node* yes = nullptr;
    std::function<void(engine::Node*)> find = [&](engine::Node* n) {
        if (n->picturePath() == "Dialogs/yes.png") {
            yes = n;
        }
        for (const auto& child : n->getChildren()) {
            find(child.get());
        }
    };
    find(loading);
    ASSERT_NE(yes, nullptr) << "the back key opened no dialog";
    const engine::Vec2 middle =
        yes->convertToWorldSpace({yes->getContentSize().width / 2, yes->getContentSize().height / 2});
    engine::Director::get().dispatcher().touchBegan(middle);
    engine::Director::get().dispatcher().touchEnded(middle);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "MainMenuScene");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no scene is registered as MakeupScene"), 1);
}

TEST_F(LoadingSceneTest, ALoadingSceneThatLeftTheStageTakesNoRoute) {
    standIn("ThaalScene");
    standIn("SelectionScene");
    enter(5);
    run(1);
    engine::Director::get().replaceScene(engine::Scene::create());
    changes.clear();
    run(5);
    EXPECT_TRUE(changes.empty());
}

TEST_F(LoadingSceneTest, TheBarFollowsTheWaitFromEmptyToFullAtTheRoute) {
    LoadingScene* loading = enter(routeNumber(Route::Thaal));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->progressBar, nullptr);
    EXPECT_FLOAT_EQ(loading->progress(), 0);
    EXPECT_FLOAT_EQ(loading->progressBar->getPercentage(), 0);
    float last = 0;
    // Every half second it has moved on by its share of the 4 s, never back.
    for (int step = 1; step <= 7; ++step) {
        run(0.5);
        SCOPED_TRACE(step);
        EXPECT_NEAR(loading->progress(), step * 0.5 / LoadingScene::kLoadingTime, 0.02);
        EXPECT_NEAR(loading->progressBar->getPercentage(), 100 * loading->progress(), 1e-3);
        EXPECT_GT(loading->progress(), last);
        last = loading->progress();
    }
    EXPECT_TRUE(changes.empty()) << "routed before the bar was full";
    run(0.6);
    EXPECT_FLOAT_EQ(loading->progress(), 1);
    EXPECT_FLOAT_EQ(loading->progressBar->getPercentage(), 100);
    EXPECT_FALSE(changes.empty());
}

TEST_F(LoadingSceneTest, EveryRouteShowsItsActivityInTheWindowAndNoneWithoutOne) {
    for (const RouteEntry& entry : RouteTable::routes()) {
        SCOPED_TRACE(routeNumber(entry.route));
        auto scene = LoadingScene::scene(entry.route);
        auto* loading = test::layerOf<LoadingScene>(scene.get());
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(loading->nextActivity, nullptr);
        EXPECT_EQ(loading->nextActivity->picturePath(),
                  "LoadingScene/Next/" + std::to_string(routeNumber(entry.route)) + ".png");
        ASSERT_FALSE(loading->nextActivity->getChildren().empty());
        // Each of the activity's pictures is there and stands inside the window: x 30-430 of the
        // card, above the name's ribbon (y 74) and below the arch's shoulders (y 400).
        for (const auto& prop : loading->nextActivity->getChildren()) {
            SCOPED_TRACE(prop->picturePath());
            EXPECT_GT(prop->getContentSize().width, 0) << "the picture is missing";
            const engine::Rect box = prop->getBoundingBox();
            EXPECT_GE(box.minX(), 30);
            EXPECT_LE(box.maxX(), 430);
            EXPECT_GE(box.minY(), 74);
            EXPECT_LE(box.maxY(), 400);
        }
    }
    for (const int none : {0, 13, -1}) {
        auto scene = LoadingScene::scene(static_cast<Route>(none));
        EXPECT_EQ(test::layerOf<LoadingScene>(scene.get())->nextActivity, nullptr) << none;
    }
}

class LoadingScenePictureTest : public ScenePictureTest {};

TEST_F(LoadingScenePictureTest, EachRoutesWindowIsDrawnAndSaved) {
    const auto draw = [](Route route, const std::string& name) {
        engine::Director::get().runWithScene(LoadingScene::scene(route));
        for (int i = 0; i < 120; ++i) {
            engine::Director::get().advance(1.0f / 60);
        }
        return test::captureStage(name);
    };
    const auto bare = draw(Route::None, "loading-no-route");
    ASSERT_EQ(bare.size(), 640u * 960u * 4u);
    for (const RouteEntry& entry : RouteTable::routes()) {
        SCOPED_TRACE(routeNumber(entry.route));
        const auto px = draw(entry.route, "loading-route-" + std::to_string(routeNumber(entry.route)));
        ASSERT_EQ(px.size(), bare.size());
        // The window's middle (design x 220-420, y 330-530) shows the card and the activity's
        // pictures, where the bare loading scene shows only its backdrop: a good part of it
        // differs (the card's pale glow is close to the backdrop, the pictures are not).
        int changed = 0, total = 0;
        for (int y = 960 - 530; y < 960 - 330; y += 4) {
            for (int x = 220; x < 420; x += 4) {
                const auto a = test::pixelAt(px, 640, x, y), b = test::pixelAt(bare, 640, x, y);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
                ++total;
            }
        }
        EXPECT_GT(changed, total / 4);
    }
}
