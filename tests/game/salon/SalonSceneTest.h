// What the salon scene tests share: opening a scene, a finger that goes down, moves and lifts,
// and the check that the next button leaves through the loading scene with a route.
#pragma once

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/shell/LoadingScene.h"
#include "support/SceneTest.h"

#include <string>

class SalonSceneTest : public SceneTest {
protected:
    template <class Layer> Layer* open() {
        engine::Director::get().replaceScene(Layer::scene());
        run(1.0 / 60);
        return test::runningLayer<Layer>();
    }

    static void down(engine::Vec2 p) { engine::Director::get().dispatcher().touchBegan(p); }
    static void move(engine::Vec2 p) { engine::Director::get().dispatcher().touchMoved(p); }
    static void up(engine::Vec2 p) { engine::Director::get().dispatcher().touchEnded(p); }
    static void cancel() { engine::Director::get().dispatcher().touchCancelled(); }

    // The press on `next` plays the button sound and fades to the loading scene, which takes `route`
    // to `target` (a stand-in here).
    void expectNextLeadsTo(engine::Node* next, int route, const std::string& target) {
        standIn(target);
        changes.clear();
        audio->clearEntries();
        tap(next);
        EXPECT_EQ(effects("mfx/btn.mp3"), 1u);
        expectLoadingLeadsTo(route, target);
    }
};
