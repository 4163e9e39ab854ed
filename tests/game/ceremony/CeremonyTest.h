// Small helpers the ceremony scene tests share: the running scene's layer as its class, and the
// middle of a node in the world, where a finger would touch it.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace test {

// The layer of the running scene if it is a `Layer`, else null.
template <class Layer> Layer* runningLayer() {
    engine::Node* scene = engine::Director::get().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Layer*>(scene->getChildren().front().get())
                                                  : nullptr;
}

// The middle of `node`'s box, in the world.
inline engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
}

} // namespace test
