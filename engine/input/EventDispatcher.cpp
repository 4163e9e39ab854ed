/*
 * Keeps the touch and key listeners and passes input to them in a fixed order. A press walks an
 * ordered copy of the touch listeners and records those that claim it, and later moves, the end or
 * a cancel go to that claimed list without sorting again. Removal marks a listener before erasing
 * it, so a delivery already running over a copy can still see that it is gone. Keys have no such
 * state: each release is ordered and delivered afresh.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace engine {

namespace {

// Every node of the stage in draw order (back to front), both scenes while a transition plays.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // The split at z-order 0 relies on the children being sorted by ascending local z-order, since
    // the first loop stops at the first child that is not negative.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i].get(), order);
    }
    // The position is the number of nodes entered so far. For a node with children at z -1 and 0,
    // the first child gets 0, the node 1 and the second child 2.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) {
        collectDrawOrder(children[i].get(), order);
    }
}

std::unordered_map<const Node*, size_t> stageDrawOrder() {
    std::unordered_map<const Node*, size_t> order;
    if (Scene* scene = Director::get().getRunningScene()) {
        collectDrawOrder(scene, order);
    }
    return order;
}

} // namespace

// Builds a new vector of shared pointers, so callbacks may add or remove listeners while the
// caller iterates, and a removed one stays alive until the loop ends.
template <class L>
std::vector<std::shared_ptr<L>> EventDispatcher::ordered(const std::vector<std::shared_ptr<L>>& all) const {
    std::vector<std::shared_ptr<L>> before, nodes, after;
    for (const auto& l : all) {
        if (l->removed_ || !l->enabled_) {
            continue;
        }
        if (l->node_) {
            if (l->node_->isRunning()) {
                nodes.push_back(l);
            }
        } else {
            (l->priority_ < 0 ? before : after).push_back(l);
        }
    }
    // The sorts are stable, so listeners of equal priority keep the order they were added in.
    auto byPriority = [](const auto& a, const auto& b) { return a->priority_ < b->priority_; };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!nodes.empty()) {
        const auto order = stageDrawOrder();
        auto rank = [&order](const Node* n) {
            auto it = order.find(n);
            // Known positions are shifted up by one, which leaves 0 for a node outside the draw
            // order and sorts it behind all the others.
            return it == order.end() ? size_t{0} : it->second + 1;
        };
        // Frontmost first; several listeners on one node keep the order they were added in.
        std::stable_sort(nodes.begin(), nodes.end(),
                         [&rank](const auto& a, const auto& b) { return rank(a->node_) > rank(b->node_); });
    }
    before.insert(before.end(), nodes.begin(), nodes.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// The node is held as a raw pointer that ordering dereferences, so its listeners must be removed
// before it is destroyed.
void EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, Node* node) {
    assert(listener && node);
    listener->node_ = node;
    listener->priority_ = 0;
    listener->removed_ = false;
    touchListeners_.push_back(std::move(listener));
}

void EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, int priority) {
    assert(listener && priority != 0);
    listener->node_ = nullptr;
    listener->priority_ = priority;
    listener->removed_ = false;
    touchListeners_.push_back(std::move(listener));
}

void EventDispatcher::addKeyListener(std::shared_ptr<KeyListener> listener, Node* node) {
    assert(listener && node);
    listener->node_ = node;
    listener->priority_ = 0;
    listener->removed_ = false;
    keyListeners_.push_back(std::move(listener));
}

void EventDispatcher::addKeyListener(std::shared_ptr<KeyListener> listener, int priority) {
    assert(listener && priority != 0);
    listener->node_ = nullptr;
    listener->priority_ = priority;
    listener->removed_ = false;
    keyListeners_.push_back(std::move(listener));
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
    for (auto& l : touchListeners_) {
        if (l.get() == listener) {
            // The flag reaches copies held by a running delivery, which erasing from the list
            // alone would not.
            l->removed_ = true;
        }
    }
    purge();
}

void EventDispatcher::removeKeyListener(KeyListener* listener) {
    for (auto& l : keyListeners_) {
        if (l.get() == listener) {
            l->removed_ = true;
        }
    }
    purge();
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (auto& l : touchListeners_) {
        if (l->node_ == node) {
            l->removed_ = true;
            l->node_ = nullptr;
        }
    }
    for (auto& l : keyListeners_) {
        if (l->node_ == node) {
            l->removed_ = true;
            l->node_ = nullptr;
        }
    }
    purge();
}

// Also drops removed listeners from the current touch, so they hear nothing more of it.
void EventDispatcher::purge() {
    std::erase_if(touchListeners_, [](const auto& l) { return l->removed_; });
    std::erase_if(keyListeners_, [](const auto& l) { return l->removed_; });
    std::erase_if(claimed_, [](const auto& l) { return l->removed_; });
}

void EventDispatcher::clear() {
    touchListeners_.clear();
    keyListeners_.clear();
    claimed_.clear();
    down_ = false;
}

void EventDispatcher::touchBegan(Vec2 world) {
    if (down_) {
        touchCancelled(); // single touch: a new press ends the one before
    }
    // down_ stays false here, so the rest of this press is ignored even if the transition finishes
    // before the finger lifts.
    if (Director::get().isInTransition()) {
        return;
    }
    down_ = true;
    touch_.id = 0;
    touch_.location = touch_.previousLocation = touch_.startLocation = world;
    claimed_.clear();
    for (const auto& l : ordered(touchListeners_)) {
        // Checked again because an earlier callback in this loop may have removed the listener.
        if (l->removed_ || !l->onTouchBegan) {
            continue;
        }
        if (l->onTouchBegan(touch_)) {
            claimed_.push_back(l);
            if (l->swallow_) {
                break;
            }
        }
    }
}

void EventDispatcher::touchMoved(Vec2 world) {
    if (!down_) {
        return;
    }
    // Positions are tracked even during a transition, so the next delivered delta covers one step:
    // after 10, 14 and 20 it is 6, not 10.
    touch_.previousLocation = touch_.location;
    touch_.location = world;
    if (Director::get().isInTransition()) {
        return;
    }
    // A callback that removes a listener erases from claimed_, which would invalidate a loop
    // running directly over it.
    const auto claimed = claimed_;
    for (const auto& l : claimed) {
        if (!l->removed_ && l->enabled_ && l->onTouchMoved) {
            l->onTouchMoved(touch_);
        }
    }
}

void EventDispatcher::touchEnded(Vec2 world) {
    if (!down_) {
        return;
    }
    // The touch is closed before the callbacks run, so they see isTouchDown() as false and may
    // start a new touch without this call wiping its claims.
    down_ = false;
    touch_.previousLocation = touch_.location;
    touch_.location = world;
    auto claimed = std::move(claimed_);
    claimed_.clear();
    if (Director::get().isInTransition()) {
        return;
    }
    for (const auto& l : claimed) {
        // Unlike for moves, enabled_ is not checked, so a listener disabled in mid-touch still
        // learns that the touch ended.
        if (!l->removed_ && l->onTouchEnded) {
            l->onTouchEnded(touch_);
        }
    }
}

// Delivered even during a transition, with touch_ still at its last known location.
void EventDispatcher::touchCancelled() {
    if (!down_) {
        return;
    }
    down_ = false;
    auto claimed = std::move(claimed_);
    claimed_.clear();
    for (const auto& l : claimed) {
        if (!l->removed_ && l->onTouchCancelled) {
            l->onTouchCancelled(touch_);
        }
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (Director::get().isInTransition()) {
        return;
    }
    // One event object is shared by the whole loop, so a stop set by one listener ends the
    // delivery after it returns.
    KeyEvent event;
    event.key = key;
    for (const auto& l : ordered(keyListeners_)) {
        if (l->removed_ || !l->onKeyReleased) {
            continue;
        }
        l->onKeyReleased(event);
        if (event.stopped) {
            break;
        }
    }
}

} // namespace engine
