// The short interlude on the way into an activity: a loading picture with fireworks for 4 s while
// the host shows a native ad, then one route of the route table.
#pragma once

#include "engine/core/Layer.h"
#include "game/common/Route.h"
#include "game/common/SceneId.h"

#include <memory>

namespace engine {
class Scene;
}

class LoadingScene : public engine::Layer {
public:
    // A loading scene that takes `route` when its time is up; callers hand it to the stage under a
    // fade of 0.5. Without one (a scripted start) it takes no route.
    static std::shared_ptr<engine::Scene> scene(Route route = Route::None);

    bool init() override;
    void showFireworks();
    void replaceScene();

    std::string className() const override { return sceneName(SceneId::Loading); }

    // Set right after the set-up; read only when the loading time has run out.
    Route route = Route::None;
};
