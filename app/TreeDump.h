// The node tree of the running scene as JSON, for scripted runs: each node's kind, game class,
// tag, z, visibility, opacity, picture, text and world box in design points, children in draw
// order.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace app {

nlohmann::json describeTree(const engine::Node& node);

} // namespace app
