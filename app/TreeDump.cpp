/*
 * Walks a node and its descendants depth first and returns them as nested JSON objects. Each call
 * fills in one node's own values, then calls itself for the children and stores the results in the
 * order getChildren() gives them. Boxes are scaled from the window's size to the 640 × 960 design
 * frame, so records compare across window sizes.
 */
#include "app/TreeDump.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <cmath>

namespace app {

namespace {

// Design points are kept to three decimals so records stay short and stable.
double rounded(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

} // namespace

nlohmann::json describeTree(const engine::Node& node) {
    nlohmann::json out = nlohmann::json::object();
    out["kind"] = node.kind();
    const std::string className = node.className();
    if (!className.empty()) {
        out["class"] = className;
    }
    out["tag"] = node.getTag();
    out["z"] = node.getLocalZOrder();
    out["visible"] = node.isVisible();
    out["shown"] = node.isShown();
    out["opacity"] = node.getOpacity();
    const std::string picture = node.picturePath();
    // Written as null when there is none, while "class" above is left out altogether.
    out["picture"] = picture.empty() ? nlohmann::json(nullptr) : nlohmann::json(picture);
    if (std::string(node.kind()) == "label") {
        out["text"] = node.textContent();
    }
    const engine::Size content = node.getContentSize();
    const engine::Rect world =
        node.nodeToWorldTransform().applyToRect(engine::Rect(0, 0, content.width, content.height));
    const engine::Size win = engine::Director::get().getWinSize();
    // A 1280 wide window gives sx = 0.5, so x = 300 is recorded as 150. A window size of zero
    // falls back to a scale of 1 instead of dividing by zero.
    const float sx = win.width > 0 ? 640.0f / win.width : 1.0f,
                sy = win.height > 0 ? 960.0f / win.height : 1.0f;
    out["box"] = {rounded(world.minX() * sx), rounded(world.minY() * sy), rounded(world.size.width * sx),
                  rounded(world.size.height * sy)};
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.getChildren()) {
        children.push_back(describeTree(*child));
    }
    out["children"] = std::move(children);
    return out;
}

} // namespace app
