/*
 * Moves a set of touch handlers into a new listener and hands that listener to the node.
 */
#include "game/common/SingleTouch.h"

#include "engine/core/Node.h"
#include "engine/input/TouchListener.h"

void SingleTouch::listen(engine::Node* node, TouchHandlers handlers) {
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    // `ended` is copied here and moved on the next line; the other way round, the fallback would
    // copy an emptied function.
    listener->onTouchCancelled = handlers.cancelled ? std::move(handlers.cancelled) : handlers.ended;
    listener->onTouchEnded = std::move(handlers.ended);
    node->addTouchListener(std::move(listener));
}
