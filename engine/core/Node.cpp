/*
 * Keeps the scene tree: each node owns its children by shared_ptr and points back to its parent
 * with a bare pointer. Transforms and child order are cached and rebuilt on demand after a change
 * marks them dirty. Entering and leaving the stage travels from parent to children and resumes or
 * pauses the actions and timers held by the Director's managers under the node's address. cleanup
 * drops those for good, and the destructor does so again for its own node. Drawing walks the same
 * tree, multiplying transforms on the way down.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Gives each call a higher number than the last, so siblings of equal z can be ordered by when
// they were added or reordered.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

Node::Node() : arrival_(nextArrival()) {}

// A child that someone else still owns outlives this node, so its parent pointer must be cleared.
// The managers know the node by its address and have to forget it before the memory goes. onExit
// and cleanup are not run from here.
Node::~Node() {
    // Children go with their parent; nothing borrowed may keep pointing at any of them.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    Director& director = Director::get();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAll(this);
    if (hasListeners_) {
        director.dispatcher().removeListenersForNode(this);
    }
}

// --- transform -------------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

// Looks at visible flags up to the root, not at opacity or at whether the node is on the stage.
bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// Read right to left: move the anchor to the origin, scale, rotate, then move to the position.
// With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner (0, 0) goes
// to (-50, -25), (-100, -50) and then (100, 50). The result is cached until a setter marks it
// dirty.
AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        const Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
        transform_ = AffineTransform::translation(position_.x, position_.y) *
                     AffineTransform::rotationClockwise(rotation_) *
                     AffineTransform::scaling(scaleX_, scaleY_) *
                     AffineTransform::translation(-anchorPoints.x, -anchorPoints.y);
        transformDirty_ = false;
    }
    return transform_;
}

// Multiplied up the parent chain on each call; only the single steps are cached, so moving a
// parent needs no word to its children.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the lower-left corner. With size 100 x 50 and anchor
// (0.5, 0.5), the node's centre gives (0, 0) and its corner (-50, -25).
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    return {p.x - anchor_.x * contentSize_.width, p.y - anchor_.y * contentSize_.height};
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(
        {nodePoint.x + anchor_.x * contentSize_.width, nodePoint.y + anchor_.y * contentSize_.height});
}

// The box is in the parent's space and covers the node's own content size; children that stick out
// are not counted.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- tree --------------------------------------------------------------------------------------------

Node* Node::addChild(std::shared_ptr<Node> child) {
    const int z = child ? child->localZ_ : 0;
    return addChild(std::move(child), z);
}

Node* Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    const int tag = child ? child->tag_ : kInvalidTag;
    return addChild(std::move(child), localZOrder, tag);
}

// The other overloads end here, passing the child's present z and tag. The child must be non-null,
// without a parent and not this node. It is linked and stored before onEnter runs, so its hook can
// already reach the parent and scene. If this node is not running, the hooks wait until it enters.
Node* Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    assert(child && "addChild of a null node");
    assert(!child->parent_ && "a node can have only one parent");
    assert(child.get() != this);
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZOrder;
    raw->tag_ = tag;
    raw->arrival_ = nextArrival();
    raw->markTransformDirty();
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    if (running_) {
        raw->onEnter();
        // A scene still entering gives its whole tree the entry-finished call when it ends.
        const TransitionState* transition = Director::get().transition();
        if (!transition || getScene() != transition->incoming.get()) {
            raw->onEnterTransitionDidFinish();
        }
    }
    return raw;
}

// The child leaves the list first but keeps its parent pointer until the hooks are done, so they
// can still find the scene. Without cleanup its actions and timers stay paused, and onEnter
// resumes them if it is added again.
void Node::detachChild(size_t index, bool doCleanup) {
    std::shared_ptr<Node> child = children_[index]; // keeps it alive through onExit
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) {
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
}

// The node may be destroyed before this returns, when the parent held the last reference; touch no
// member afterwards.
void Node::removeFromParent(bool doCleanup) {
    if (parent_) {
        parent_->removeChild(this, doCleanup);
    }
}

// Searches direct children only; a null or foreign pointer changes nothing. The loop must stop
// after detaching, since the hooks may have altered the list.
void Node::removeChild(Node* child, bool doCleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, doCleanup);
    }
}

// Reads the size afresh each round, so children added or removed by an exit hook are handled as
// well.
void Node::removeAllChildren(bool doCleanup) {
    while (!children_.empty()) {
        detachChild(children_.size() - 1, doCleanup);
    }
}

// The fresh arrival number puts the child behind all siblings of the same z, even when its z does
// not change.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->localZ_ = localZOrder;
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
}

// Goes through the parent, because the parent's child list is what has to be marked for sorting.
void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

// Searches direct children in drawing order, so of several with the same tag the one drawn first
// is returned.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren()) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : getChildren()) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Runs when the list is next read, so adding many children costs one sort. With z 1, 0, 1 in order
// of arrival, the second child comes first, then the first, then the third.
void Node::sortChildren() const {
    if (childrenDirty_) {
        std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
            return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
        });
        childrenDirty_ = false;
    }
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Null when the topmost ancestor is not a Scene, as in a tree not yet added to one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- lifecycle -------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added during this call is entered by
    // addChild.
    running_ = true;
    Director::get().actionManager().resumeTarget(this);
    Director::get().scheduler().resumeTarget(this);
    // Copy: a child's onEnter may add or remove siblings.
    const auto children = getChildren();
    for (const auto& child : children) {
        // Skips a child that an earlier sibling's hook has removed, or has removed and added again
        // so that it is already running.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    const auto children = getChildren();
    for (const auto& child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// This node stops before its children do. Actions and timers are only paused here; cleanup is what
// discards them.
void Node::onExit() {
    running_ = false;
    Director::get().actionManager().pauseTarget(this);
    Director::get().scheduler().pauseTarget(this);
    // A copy again, as exit hooks may change the list; the running check passes over children that
    // have already left.
    const auto children = getChildren();
    for (const auto& child : children) {
        if (child->running_) {
            child->onExit();
        }
    }
}

// Drops actions, timers and listeners through the whole subtree but leaves the nodes linked.
// Listeners removed here are not restored by a later onEnter.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (hasListeners_) {
        Director::get().dispatcher().removeListenersForNode(this);
        hasListeners_ = false;
    }
    const auto children = getChildren();
    for (const auto& child : children) {
        child->cleanup();
    }
}

// Changes just the flags: no hook runs and nothing is paused or resumed. With no hooks to alter
// the list, it needs no copy or sorting.
void Node::setRunningRecursive(bool running) {
    running_ = running;
    for (const auto& child : children_) {
        child->setRunningRecursive(running);
    }
}

// --- actions and callbacks ---------------------------------------------------------------------------

Action* Node::runAction(std::shared_ptr<Action> action) {
    assert(action);
    return Director::get().actionManager().addAction(std::move(action), this, !running_);
}

void Node::stopAction(Action* action) {
    Director::get().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::get().actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    Director::get().actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::get().actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::get().actionManager().getNumberOfRunningActionsInTarget(this);
}

// Affects this node alone, not its children, and leaves running_ as it is. Entering the stage
// calls the same resumeTarget as resume, so a pause set before that does not outlast it.
void Node::pause() {
    Director::get().actionManager().pauseTarget(this);
    Director::get().scheduler().pauseTarget(this);
}

void Node::resume() {
    Director::get().actionManager().resumeTarget(this);
    Director::get().scheduler().resumeTarget(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::get().scheduler().schedule(this, key, std::move(callback), interval, Scheduler::kRepeatForever,
                                         0, !running_);
}

// Interval 0 and repeat count 0 leave the delay as the only timing, for a single run.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::get().scheduler().schedule(this, key, std::move(callback), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    Director::get().scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::get().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::get().scheduler().isScheduled(this, key);
}

// The flag tells cleanup and the destructor to remove this node's listeners from the dispatcher;
// setting it here spares nodes without listeners that call.
void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    hasListeners_ = true;
    Director::get().dispatcher().addTouchListener(std::move(listener), this);
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    hasListeners_ = true;
    Director::get().dispatcher().addKeyListener(std::move(listener), this);
}

// --- drawing -----------------------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&) {}

// An invisible node hides its whole subtree. Children with negative z are drawn behind the node's
// own content and the rest in front: with z -1, 0 and 2 the order is -1, the node, 0, 2.
void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!visible_) {
        return;
    }
    const AffineTransform world = parentWorld * nodeToParentTransform();
    // A reference, not a copy as in the hooks, so draw and visit must not add or remove children
    // of this node.
    const auto& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) {
        children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, world);
    }
}

} // namespace engine
