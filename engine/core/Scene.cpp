/*
 * Sizes scenes and layers to the window size at the moment they are constructed.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::get().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    const Size s = getContentSize();
    // With a centred anchor this puts the lower-left corner at the origin.
    setPosition(s.width * 0.5f, s.height * 0.5f);
}

std::string Scene::className() const {
    // Asks in draw order, so lower z comes first.
    for (const auto& child : getChildren()) {
        std::string name = child->className();
        if (!name.empty()) {
            return name;
        }
    }
    return {};
}

Layer::Layer() {
    setContentSize(Director::get().getWinSize());
}

} // namespace engine
