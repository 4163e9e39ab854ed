// Delivers the single touch and the back key to listeners. Fixed-priority listeners with a
// negative priority come first (lowest first), then listeners attached to nodes from the
// frontmost node to the back in draw order, then fixed-priority listeners with a positive
// priority. Only nodes on the stage hear anything, and nothing is delivered while the stage plays
// a scene transition.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

#include <memory>
#include <vector>

namespace engine {

class Node;

class EventDispatcher {
public:
    void addTouchListener(std::shared_ptr<TouchListener> listener, Node* node);
    // `priority` must not be 0 (0 is the node order).
    void addTouchListener(std::shared_ptr<TouchListener> listener, int priority);
    void addKeyListener(std::shared_ptr<KeyListener> listener, Node* node);
    void addKeyListener(std::shared_ptr<KeyListener> listener, int priority);
    void removeTouchListener(TouchListener* listener);
    void removeKeyListener(KeyListener* listener);
    void removeListenersForNode(Node* node);
    void clear();

    // Touch events in world points (the app converts from the window).
    void touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();
    bool isTouchDown() const { return down_; }

    void keyReleased(KeyCode key);

private:
    template <class L>
    std::vector<std::shared_ptr<L>> ordered(const std::vector<std::shared_ptr<L>>& all) const;
    void purge();

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
    std::vector<std::shared_ptr<TouchListener>> claimed_;
    Touch touch_;
    bool down_ = false;
};

} // namespace engine
