// The one fixture of the game's tests. GameWorld gives a test what every scene expects around it:
// the game's scenes registered, a settings store (in memory, or a file that can be reopened), a
// recording audio engine and a recording host, a capture of the log, and every scene change
// recorded; closing it puts the shared services back. SceneTest adds a reset stage of a
// chosen window size (no drawing); ScenePictureTest the headless window as well, for tests that
// read pixels back or save screenshots. Stand-ins replace a scene by an empty one for the test.
//
// Game tests only: it needs the game library.
#pragma once

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/GameScenes.h"
#include "game/common/Navigator.h"
#include "game/shell/LoadingScene.h"
#include "support/Headless.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

// An empty screen that answers to the class name it stands in for.
class StandInLayer : public engine::Layer {
public:
    explicit StandInLayer(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

struct SceneChange {
    std::string scene;
    engine::TransitionKind transition;
    float duration;
    double time;
};

class GameWorld {
public:
    GameWorld() = default;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // `storePath` empty: a store in memory.
    void openWorld(const std::string& storePath = "") {
        registerGameScenes();
        engine::SettingsStore::openShared(storePath);
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setShared(std::move(recorder));
        host = std::make_shared<engine::RecordingHost>();
        engine::MessageBridge::shared().reset();
        engine::MessageBridge::shared().setHost(host);
        watchSceneChanges();
    }
    void closeWorld() {
        for (auto& [id, factory] : replaced_) {
            Navigator::add(id, factory);
        }
        replaced_.clear();
        engine::MessageBridge::shared().reset();
        engine::AudioEngine::setShared(nullptr);
        engine::SettingsStore::openShared("");
        audio = nullptr;
        host.reset();
    }

    // Director::reset() forgets the observer; call again after resetting the stage in a test.
    void watchSceneChanges() {
        engine::Director::get().setSceneObserver([this](const engine::Director::SceneEvent& event) {
            if (event.type == engine::Director::SceneEvent::Type::Replace) {
                changes.push_back({event.scene->className(), event.transition, event.duration,
                                   engine::Director::get().getTime()});
            }
        });
    }

    // From now until the end of the test, `name` builds an empty stand-in scene.
    void standIn(const std::string& name) {
        const SceneId id = idOf(name);
        remember(id);
        Navigator::add(id, [name](Route) {
            auto scene = engine::Scene::create();
            scene->addChild(std::make_shared<StandInLayer>(name));
            return scene;
        });
    }
    // From now until the end of the test, no scene is registered as `name`.
    void absent(const std::string& name) {
        const SceneId id = idOf(name);
        remember(id);
        Navigator::add(id, {});
    }

    // The "Event Name" of every analytics event sent so far.
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& message : host->messages("logEvent")) {
            names.push_back(message.params.asMap().at("Event Name").asString());
        }
        return names;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const auto& message : host->messages()) {
            names.push_back(message.method);
        }
        return names;
    }
    // Paths of the effects started so far, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> paths;
        for (const auto& entry : audio->entries("effect")) {
            paths.push_back(entry.path);
        }
        return paths;
    }
    size_t effects(const std::string& path) const {
        size_t n = 0;
        for (const auto& entry : audio->entries("effect")) {
            n += entry.path == path ? 1 : 0;
        }
        return n;
    }

    engine::RecordingAudioEngine* audio = nullptr;
    std::shared_ptr<engine::RecordingHost> host;
    std::vector<SceneChange> changes;
    engine::LogCapture log;

private:
    static SceneId idOf(const std::string& name) {
        const std::optional<SceneId> id = sceneNamed(name);
        EXPECT_TRUE(id.has_value()) << name << " is not a scene of the game";
        return id.value_or(SceneId::Splash);
    }
    void remember(SceneId id) {
        if (!replaced_.count(id)) {
            replaced_[id] = Navigator::factory(id);
        }
    }
    std::map<SceneId, Navigator::Factory> replaced_;
};

// The layer a scene is built around, its first child, if it is a `T`; else null.
template <class T> T* layerOf(engine::Node* scene) {
    return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front().get())
                                                  : nullptr;
}
// The running scene's layer if it is a `T`; else null.
template <class T> T* runningLayer() {
    return layerOf<T>(engine::Director::get().getRunningScene());
}

// A press released on the centre of a menu item, as a finger would do it.
inline void tapAt(engine::Vec2 world) {
    auto& dispatcher = engine::Director::get().dispatcher();
    dispatcher.touchBegan(world);
    dispatcher.touchEnded(world);
}
inline void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    ASSERT_GT(size.width, 0) << node->picturePath() << " has no picture: build the assets target";
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}
// A finger lifted where it went down, on the middle of cell `index` of `table`.
inline void tapCell(engine::TableView& table, size_t index) {
    engine::TableViewCell* cell = table.cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << "cell " << index << " is not in view";
    const engine::Size size = cell->getContentSize();
    tapAt(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
}
inline void pressBack() {
    engine::Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
}

} // namespace test

// A reset stage with a running scene and the game world around it.
class SceneTest : public StageTest, public test::GameWorld {
protected:
    void SetUp() override {
        StageTest::SetUp();
        openWorld(storePath());
    }
    void TearDown() override {
        StageTest::TearDown();
        closeWorld();
    }
    // Where the settings live; a fixture that reopens its store gives a file.
    virtual std::string storePath() { return ""; }

    static void setWindow(float width, float height) { engine::Director::get().setWinSize({width, height}); }
    static void tap(engine::Node* item) { test::tap(item); }
    static void tapAt(engine::Vec2 point) { test::tapAt(point); }
    static void pressBack() { test::pressBack(); }

    // The one change just made is the fade of 0.5 to the loading scene, which takes route number
    // `route` and after its 4 s has `target` running.
    void expectLoadingLeadsTo(int route, const std::string& target) {
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].scene, "LoadingScene");
        EXPECT_EQ(changes[0].transition, engine::TransitionKind::Fade);
        EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
        run(0.6);
        auto* loading = test::runningLayer<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(routeNumber(loading->route), route);
        run(4);
        EXPECT_EQ(engine::Director::get().getRunningScene()->className(), target);
    }
};

// The same world on the headless window, for drawing.
class ScenePictureTest : public test::HeadlessTest, public test::GameWorld {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        openWorld();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        closeWorld();
    }
    static void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            engine::Director::get().advance(1.0f / 60);
        }
    }
};
