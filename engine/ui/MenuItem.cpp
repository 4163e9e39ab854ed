#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_ && selected_) {
        unselected();
    }
}

void MenuItem::activate() {
    if (enabled_) {
        runHandler();
    }
}

void MenuItem::runHandler() {
    if (!handler_) {
        return;
    }
    auto keep = shared_from_this();
    auto handler = handler_; // the handler may replace itself
    handler(this);
}

bool MenuItem::hitTest(Vec2 world) const {
    const Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0) {
        return false; // an empty item (missing picture) covers nothing, not even its corner
    }
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

} // namespace engine
