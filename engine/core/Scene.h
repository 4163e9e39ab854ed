// The root of one screen. The stage runs one scene at a time (two while a transition plays). A
// screen's own class is a layer; `Scene::withLayer<T>()` makes the scene that holds one new,
// set-up instance, or nothing when the layer refuses to be set up.
#pragma once

#include "engine/core/Node.h"

#include <memory>

namespace engine {

class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }

    // A new scene holding one new T, set up by T::init() before it is added; null when init()
    // returns false, so a layer that cannot be built is never shown half made.
    template <class T, class... Args> static std::shared_ptr<Scene> withLayer(Args&&... args) {
        auto scene = create();
        auto layer = std::make_shared<T>(std::forward<Args>(args)...);
        if (!layer->init()) {
            return nullptr;
        }
        scene->addChild(std::move(layer));
        return scene;
    }

    const char* kind() const override { return "scene"; }
    // The class of the scene's first child that names one (the game's layer).
    std::string className() const override;
};

} // namespace engine
