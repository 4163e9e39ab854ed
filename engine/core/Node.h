// A node of the scene graph: a transform (position, anchor, scale, rotation), its own opacity and
// tint, visibility, a tag, a local z-order and owned children. Every thing on screen is a node.
//
// Ownership: a parent owns its children (std::shared_ptr); everything else holds plain Node*
// borrowed for as long as the node stays in the tree. A node removed with cleanup stops its
// actions, scheduled callbacks and input listeners.
//
// Appearance and order: opacity and tint are the node's own (children do not inherit them);
// visibility hides the whole subtree; children are drawn by ascending z, equal z in the order they
// were added (reorderChild moves a node behind its equals, i.e. drawn last); children with
// negative z are drawn before their parent; rotation is in degrees, clockwise.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class TouchListener;
class KeyListener;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }

    // --- transform ---------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) lower-left, (0.5, 0.5) centre of the content size.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; } // the uniform scale; x when they differ

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    // --- appearance ----------------------------------------------------------------------------
    void setOpacity(int opacity); // clamped to 0..255
    int getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and through all its ancestors.
    bool isShown() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- tree ------------------------------------------------------------------------------------
    // Adds `child` (which must have no parent) with a z-order and, optionally, a tag. Returns the
    // child as a plain pointer for the caller to keep.
    Node* addChild(std::shared_ptr<Node> child);
    Node* addChild(std::shared_ptr<Node> child, int localZOrder);
    Node* addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    template <class T> T* add(std::shared_ptr<T> child, int localZOrder = 0) {
        T* raw = child.get();
        addChild(std::move(child), localZOrder);
        return raw;
    }

    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The children in draw order (ascending z, then insertion).
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // The scene this node is in, if any.
    Scene* getScene() const;
    std::shared_ptr<Node> shared() { return shared_from_this(); }

    // --- geometry --------------------------------------------------------------------------------
    // Bounding box of the content rectangle in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner of the content.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;

    // --- lifecycle -------------------------------------------------------------------------------
    // On the stage: in the running scene (or in a scene entering or leaving under a transition).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions, scheduled callbacks and listeners of this node and its subtree.
    virtual void cleanup();

    // --- timed actions ---------------------------------------------------------------------------
    // Runs an action on this node; it starts at the next frame (paused while the node is not on the
    // stage). Returns the action, owned by the scheduler.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    void pause(); // actions and scheduled callbacks
    void resume();

    // A callback every `interval` seconds (0: every frame) under a key; replaces one of the
    // same key.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- input -----------------------------------------------------------------------------------
    // Touch listener tried in draw order (frontmost node first). Kept until the node is cleaned up.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);

    // --- drawing ---------------------------------------------------------------------------------
    // Draws the node itself (not its children) with its world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& world);
    // Draws the subtree: children with negative z, itself, the rest. Hidden subtrees are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);

    // --- description (scripted runs, debugging) --------------------------------------------------
    // Engine kind: "node", "sprite", "label", "menu", "button", "toggle", "table", "particles",
    // "progress", "rendertarget", "layer", "scene".
    virtual const char* kind() const { return "node"; }
    // Name of the game class a node is an instance of; empty for plain engine nodes.
    virtual std::string className() const { return {}; }
    // Relative asset path of the picture the node shows, empty when none.
    virtual std::string picturePath() const { return {}; }
    // The text a node shows (labels); empty for every other node.
    virtual std::string textContent() const { return {}; }

protected:
    void markTransformDirty() { transformDirty_ = true; }
    // Called when this node enters the stage with the running flag already set.
    void setRunningRecursive(bool running);

private:
    friend class Director;
    void sortChildren() const;
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZ_ = 0;
    uint64_t arrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool running_ = false;
    bool hasListeners_ = false;
};

} // namespace engine
