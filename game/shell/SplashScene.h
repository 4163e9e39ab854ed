// The first screen of every run: the game's backdrop and logo for 3 s, then the main menu. A
// fresh run starts here with the gameplay and in-app review flags cleared.
#pragma once

#include "engine/core/Layer.h"
#include "game/common/SceneId.h"

#include <memory>

namespace engine {
class Scene;
}

class SplashScene : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    // Hands over to the main menu under a fade of 0.5.
    void replaceScene();

    std::string className() const override { return sceneName(SceneId::Splash); }
};
