// The node tree: transforms, conversions, draw order, removal and what cascades.
#include "engine/core/Node.h"

#include "support/StageFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
} // namespace

class NodeTest : public StageTest {};

// Outer doubles lengths and turns them 90 degrees clockwise with y pointing up, so an offset (x,
// y) from its anchor lands at (2y, -2x) from its position. The expected points below follow from
// that.
TEST_F(NodeTest, NodeToWorldUnderNestedAnchorScaleAndRotation) {
    auto outer = Node::create();
    outer->setContentSize({200, 100});
    outer->setAnchorPoint({0.5f, 0.5f});
    outer->setPosition(300, 400);
    outer->setScale(2.0f);
    outer->setRotation(90); // clockwise: the node's +x points down the screen
    auto inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0, 0});
    inner->setPosition(100, 50); // the centre of outer
    inner->setScale(0.5f, 3.0f);
    Node* o = scene->add(outer);
    Node* i = o->add(inner);

    // With the anchor at one half, (100, 50) is the middle of the 200 by 100 content and must land
    // exactly on the node's position.
    expectNear(o->convertToWorldSpace({100, 50}), {300, 400});
    expectNear(o->convertToWorldSpace({110, 50}), {300, 380}); // +10 in x → 20 points down
    expectNear(o->convertToWorldSpace({100, 60}), {320, 400}); // +10 in y → 20 points right
    expectNear(i->convertToWorldSpace({0, 0}), {300, 400});
    expectNear(i->convertToWorldSpace({10, 0}), {300, 390}); // 10 * 0.5 * 2 down
    expectNear(i->convertToWorldSpace({0, 10}), {360, 400}); // 10 * 3 * 2 right
    for (Vec2 p : {Vec2(0, 0), Vec2(7, -3), Vec2(250, 1000)}) {
        // Converting out and back must return the same point, also for points outside the node's
        // content.
        expectNear(i->convertToNodeSpace(i->convertToWorldSpace(p)), p);
    }
    // The AR variants measure from the anchor instead of the lower left corner, so the position
    // itself becomes (0, 0).
    expectNear(o->convertToNodeSpaceAR({300, 400}), {0, 0});
    expectNear(o->convertToWorldSpaceAR({0, 10}), {320, 400});
}

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setScale(2.0f, 1.0f);
    // The width doubles to 200 around x = 200, so the left edge is 100; the height stays 50, so
    // the bottom is 200 - 25 = 175.
    EXPECT_EQ(n->getBoundingBox(), Rect(100, 175, 200, 50));
    n->setRotation(90);
    // A quarter turn swaps width and height while the centre stays put, because the anchor is the
    // middle. Rotation brings rounding, hence the tolerances.
    const Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 200, 1e-3);
    EXPECT_NEAR(r.midX(), 200, 1e-3);
    EXPECT_NEAR(r.midY(), 200, 1e-3);
}

TEST_F(NodeTest, EqualZDrawsInInsertionOrderAndReorderMovesBehindEquals) {
    Node* a = scene->add(Node::create(), 1);
    Node* b = scene->add(Node::create(), 0);
    Node* c = scene->add(Node::create(), 1);
    Node* d = scene->add(Node::create(), -1);
    auto order = [this] {
        std::vector<Node*> out;
        for (const auto& child : scene->getChildren()) {
            out.push_back(child.get());
        }
        return out;
    };
    EXPECT_EQ(order(), (std::vector<Node*>{d, b, a, c}));
    // The z does not change, yet a still moves behind c: reordering counts as a fresh insertion
    // among equals.
    scene->reorderChild(a, 1);
    EXPECT_EQ(order(), (std::vector<Node*>{d, b, c, a}));
    scene->reorderChild(d, 5);
    EXPECT_EQ(order(), (std::vector<Node*>{b, c, a, d}));
}

TEST_F(NodeTest, RemovalByTagAllAndSelf) {
    Node* a = scene->add(Node::create());
    a->setTag(3);
    auto keep = Node::create();
    std::weak_ptr<Node> watch = keep;
    Node* b = scene->add(keep);
    // Dropping this reference leaves the tree as the owner, so the expired weak pointer below
    // proves that removal destroyed the node. From then on b dangles and must not be used.
    keep.reset();
    b->setTag(4);
    EXPECT_EQ(scene->getChildByTag(4), b);
    scene->removeChildByTag(4);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildByTag(4), nullptr);
    a->add(Node::create());
    a->add(Node::create());
    a->removeAllChildren();
    EXPECT_EQ(a->getChildrenCount(), 0u);
    a->removeFromParent();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, VisibilityCascadesButOpacityAndTintDoNot) {
    Node* parent = scene->add(Node::create());
    Node* child = parent->add(Node::create());
    parent->setOpacity(0);
    parent->setColor({10, 20, 30});
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), (Color3B{255, 255, 255}));
    // An opacity of 0 on the parent does not count as hidden; isShown follows the visible flags up
    // the tree.
    EXPECT_TRUE(child->isShown());
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isShown());
    // Values above 255 are clamped rather than wrapped; cut to eight bits, 400 would become 144.
    parent->setOpacity(400);
    EXPECT_EQ(parent->getOpacity(), 255);
}

TEST_F(NodeTest, EnterAndExitFollowTheStage) {
    auto loose = Node::create();
    // Added while its parent is off the stage, the grandchild starts running only when that parent
    // joins the scene, and stops when it leaves.
    Node* grandchild = loose->add(Node::create());
    EXPECT_FALSE(grandchild->isRunning());
    Node* raw = scene->add(loose);
    EXPECT_TRUE(raw->isRunning());
    EXPECT_TRUE(grandchild->isRunning());
    auto kept = raw->shared();
    raw->removeFromParent(false);
    EXPECT_FALSE(grandchild->isRunning());
}
