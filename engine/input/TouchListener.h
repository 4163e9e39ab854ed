// A single-touch listener. `onTouchBegan` says whether it claims the touch; only a claiming
// listener hears the moves, the end or the cancel of that touch. A claiming listener that
// swallows hides the touch from every listener behind it.
#pragma once

#include "engine/input/Touch.h"

#include <functional>
#include <memory>

namespace engine {

class Node;

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node this listener is attached to (nullptr for a fixed-priority listener).
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return priority_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
    int priority_ = 0;
    bool removed_ = false;
};

} // namespace engine
