// A clean stage for the shell's scene tests: an in-memory settings store, a recording audio
// engine and a recording host, a record of every scene change, and stand-in scenes registered
// under the names of scenes the test wants to see entered (the real registrations come back at
// the end of the test).
#pragma once

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/MenuItem.h"
#include "game/shell/SceneRegistry.h"
#include "support/StageFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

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

} // namespace shelltest

class ShellTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        engine::SettingsStore::openShared("");
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setShared(std::move(recorder));
        host = std::make_shared<engine::RecordingHost>();
        engine::MessageBridge::shared().reset();
        engine::MessageBridge::shared().setHost(host);
        watchSceneChanges();
    }

    void TearDown() override {
        for (auto& [name, factory] : replaced_) {
            SceneRegistry::add(name, factory);
        }
        StageTest::TearDown();
        engine::MessageBridge::shared().reset();
        engine::AudioEngine::setShared(nullptr);
        engine::SettingsStore::openShared("");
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
        remember(name);
        SceneRegistry::add(name, [name] {
            auto scene = engine::Scene::create();
            scene->addChild(std::make_shared<shelltest::StandInLayer>(name));
            return scene;
        });
    }
    // From now until the end of the test, no scene class answers to `name`.
    void absent(const std::string& name) {
        remember(name);
        SceneRegistry::add(name, {});
    }

    // A press released on the centre of a menu item, as a finger would do it.
    static void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        const engine::Size size = item->getContentSize();
        ASSERT_GT(size.width, 0) << item->picturePath() << " has no picture: build the assets target";
        const engine::Vec2 centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
        tapAt(centre);
    }
    static void tapAt(engine::Vec2 world) {
        auto& dispatcher = engine::Director::get().dispatcher();
        dispatcher.touchBegan(world);
        dispatcher.touchEnded(world);
    }
    static void pressBack() { engine::Director::get().dispatcher().keyReleased(engine::KeyCode::Back); }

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

    engine::RecordingAudioEngine* audio = nullptr;
    std::shared_ptr<engine::RecordingHost> host;
    std::vector<shelltest::SceneChange> changes;

private:
    void remember(const std::string& name) {
        if (!replaced_.count(name)) {
            replaced_[name] = SceneRegistry::find(name);
        }
    }
    std::map<std::string, SceneRegistry::Factory> replaced_;
};
