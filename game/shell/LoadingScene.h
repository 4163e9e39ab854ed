// The short interlude on the way into an activity: a window onto the activity the route leads to
// and a bar that fills as the 4 s wait runs out, with fireworks, while the host shows a native ad;
// then one route of the route table.
#pragma once

#include "engine/core/Layer.h"
#include "game/common/Route.h"
#include "game/common/SceneId.h"

#include <memory>

namespace engine {
class ProgressBar;
class Scene;
class Sprite;
} // namespace engine

class LoadingScene : public engine::Layer {
public:
    // The wait before the route is taken.
    static constexpr double kLoadingTime = 4;

    // A loading scene that takes `route` when its time is up; callers hand it to the stage under a
    // fade of 0.5. Without one (a scripted start) it takes no route.
    static std::shared_ptr<engine::Scene> scene(Route route = Route::None);

    bool init() override;
    void showFireworks();
    void replaceScene();

    // Shows the window onto the activity `route` leads to (its name and its own pictures); none
    // for Route::None or a route without one.
    void showNextActivity(Route route);
    // How far the wait has got, 0 to 1: the one value the bar shows. Now the share of kLoadingTime
    // gone by; whatever else the wait comes to wait for is to be folded in here.
    float progress() const;

    std::string className() const override { return sceneName(SceneId::Loading); }

    // Set right after the set-up; read only when the loading time has run out.
    Route route = Route::None;
    engine::Sprite* nextActivity = nullptr; // the window card, null until shown
    engine::ProgressBar* progressBar = nullptr;

private:
    void showProgress();

    double elapsed_ = 0;
};
