// Touch claim, swallow, order and cancel; back-key priority.
#include "engine/input/EventDispatcher.h"

#include "support/StageFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Listeners made here write to one log, so the order between them can be compared as a single
// list. They capture this, so the recorder must stay in place and outlive them.
struct Recorder {
    std::vector<std::string> log;
    std::shared_ptr<TouchListener> make(const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](const Touch&) {
            log.push_back(name + " began");
            // The returned value is the claim: a listener that returns false hears no more of this
            // touch.
            return claim;
        };
        l->onTouchMoved = [this, name](const Touch& t) {
            // Logs previous>current x, so a move from 10 to 20 reads "10>20" and shows that the
            // dispatcher keeps the last location.
            log.push_back(name + " moved " + std::to_string(int(t.getPreviousLocation().x)) + ">" +
                          std::to_string(int(t.getLocation().x)));
        };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        return l;
    }
};

} // namespace

class EventDispatcherTest : public StageTest {
protected:
    EventDispatcher& dispatcher() { return Director::get().dispatcher(); }
    Recorder rec;
};

TEST_F(EventDispatcherTest, FrontmostFirstAfterNegativePriorities) {
    Node* back = scene->add(Node::create(), 0);
    Node* front = scene->add(Node::create(), 5);
    Node* under = front->add(Node::create(), -1); // drawn before its parent
    back->addTouchListener(rec.make("back", true, false));
    under->addTouchListener(rec.make("under", true, false));
    front->addTouchListener(rec.make("front", true, false));
    // Registered before -20 on purpose: the order must come from the priority, not from the time
    // of registration.
    dispatcher().addTouchListener(rec.make("fixed-5", false, false), -5);
    dispatcher().addTouchListener(rec.make("fixed-20", false, false), -20);
    dispatcher().addTouchListener(rec.make("fixed+1", false, false), 1);
    dispatcher().touchBegan({1, 1});
    // Negative priorities come first, lowest leading, then the nodes in reverse draw order, then
    // positive priorities. Drawing goes back, under, front, so touches go front, under, back.
    // Nobody swallows, so all six are asked.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"fixed-20 began", "fixed-5 began", "front began",
                                                 "under began", "back began", "fixed+1 began"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchGetsMovesAndEndAndSwallowStopsTheRest) {
    Node* back = scene->add(Node::create(), 0);
    Node* middle = scene->add(Node::create(), 1);
    Node* front = scene->add(Node::create(), 2);
    back->addTouchListener(rec.make("back", true, false));
    middle->addTouchListener(rec.make("middle", true, true));
    front->addTouchListener(rec.make("front", false, true)); // declines: swallowing does not apply
    dispatcher().touchBegan({10, 0});
    dispatcher().touchMoved({20, 0});
    dispatcher().touchEnded({20, 0});
    // Middle claims and swallows, so back is never asked. Front declined, so it gets neither the
    // move nor the end.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"front began", "middle began", "middle moved 10>20",
                                                 "middle ended"}));
    rec.log.clear();
    dispatcher().touchMoved({30, 0}); // no touch down: nothing
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(EventDispatcherTest, CancelReachesClaimantsAndHiddenStageNodesHearNothing) {
    Node* a = scene->add(Node::create());
    a->addTouchListener(rec.make("a", true, false));
    // Never added to the scene, so its listener must stay silent although it would claim the
    // touch.
    auto offStage = Node::create();
    offStage->addTouchListener(rec.make("off", true, false));
    dispatcher().touchBegan({0, 0});
    dispatcher().touchCancelled();
    // The cancel already finished the touch, so this end reaches nobody.
    dispatcher().touchEnded({0, 0});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a began", "a cancelled"}));
    rec.log.clear();
    // Leaving the tree is enough to silence the node's listener; it is not removed by hand.
    a->removeFromParent();
    dispatcher().touchBegan({0, 0});
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(EventDispatcherTest, BackKeyByPriorityAndStopPropagation) {
    std::vector<int> order;
    Node* n = scene->add(Node::create());
    // Each listener holds its own id and stop flag but shares the order list by reference.
    auto make = [&order](int id, bool stop) {
        auto l = KeyListener::create();
        l->onKeyReleased = [&order, id, stop](KeyEvent& e) {
            order.push_back(id);
            if (stop) {
                e.stopPropagation();
            }
        };
        return l;
    };
    // A node's listener ranks as priority 0, after the negative ones, even though it is added
    // first.
    n->addKeyListener(make(0, false));
    dispatcher().addKeyListener(make(-11, false), -11);
    dispatcher().addKeyListener(make(-1, false), -1);
    dispatcher().keyReleased(KeyCode::Back);
    EXPECT_EQ(order, (std::vector<int>{-11, -1, 0}));
    order.clear();
    // Kept in a variable because removal below identifies the listener by its pointer.
    auto stopper = make(-20, true);
    dispatcher().addKeyListener(stopper, -20);
    dispatcher().keyReleased(KeyCode::Back);
    EXPECT_EQ(order, (std::vector<int>{-20}));
    dispatcher().removeKeyListener(stopper.get());
    order.clear();
    // Stopping applied to that one event only: with the stopper gone, the other three hear the key
    // again in the old order.
    dispatcher().keyReleased(KeyCode::Back);
    EXPECT_EQ(order, (std::vector<int>{-11, -1, 0}));
}
