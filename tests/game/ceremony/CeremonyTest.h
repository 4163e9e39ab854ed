// A small helper the ceremony scene tests share: the middle of a node in the world, where a finger
// would touch it. (The running scene's layer: test::runningLayer in support/SceneTest.h.)
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/SceneTest.h"

namespace test {

// The middle of `node`'s box, in the world.
inline engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
}

} // namespace test
