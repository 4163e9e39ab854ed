// The common base of the activity scenes (the makeup studio, spa, car, hair colour, massage, haldi
// making, plucking and shower): it marks a scene as an activity, and builds one that can refuse.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

#include <memory>

class GameLayer : public engine::Layer {
public:
    // A new scene holding one new, set-up T; null when its set-up fails (a data file it cannot
    // be built without), so the scene change is not made.
    template <class T> static std::shared_ptr<engine::Scene> sceneOf() {
        auto layer = std::make_shared<T>();
        if (!layer->init()) {
            return nullptr;
        }
        auto scene = engine::Scene::create();
        scene->addChild(std::move(layer));
        return scene;
    }
};
