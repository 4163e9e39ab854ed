// The one touch listener an activity screen attaches to itself: a single touch, not swallowed, its
// handlers the screen's own operations. Without a `cancelled` handler a cancel runs `ended`.
//
//     SingleTouch::listen(this, {.began = [this](const engine::Touch& t) { return onTouchBegan(t); },
//                                .moved = [this](const engine::Touch& t) { onTouchMoved(t); },
//                                .ended = [this](const engine::Touch&) { dropShower(); }});
#pragma once

#include <functional>

namespace engine {
class Node;
struct Touch;
} // namespace engine

struct TouchHandlers {
    std::function<bool(const engine::Touch&)> began; // claims the touch when it returns true
    std::function<void(const engine::Touch&)> moved;
    std::function<void(const engine::Touch&)> ended;
    std::function<void(const engine::Touch&)> cancelled;
};

class SingleTouch {
public:
    SingleTouch() = delete;

    static void listen(engine::Node* node, TouchHandlers handlers);
};
