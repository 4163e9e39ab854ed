// Timed actions at chosen instants, with fixed 1/60 s steps as the game and scripted runs use.
#include "engine/actions/Action.h"

#include "engine/core/Node.h"
#include "support/StageFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

// Moves a stage clock through set amounts of game time and checks one node at instants where the
// right value can be worked out by hand. Each test starts actions or scheduled callbacks on that
// node or on another it creates, lets run() or Director::advance() pass the time, then reads the
// result. State carries over between the blocks of a test, so some blocks first reset position or
// rotation.
class ActionTest : public StageTest {
protected:
    // Not an owner: the scene holds the node, and SetUp sets this pointer afresh for each test.
    Node* node = nullptr;
    void SetUp() override {
        StageTest::SetUp();
        node = scene->add(Node::create());
    }
};

TEST_F(ActionTest, IntervalValuesAtChosenInstants) {
    node->setPosition(100, 100);
    node->runAction(MoveTo::create(1.0, {200, 300}));
    run(0.5);
    EXPECT_NEAR(node->getPositionX(), 150, 0.01);
    EXPECT_NEAR(node->getPositionY(), 200, 0.01);
    run(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
    // A finished action leaves the node's list rather than staying there idle.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The fade is half as long as the other two, so at 0.25 s opacity is already 55 while scale x
    // is 1.5 and rotation 45.
    node->runAction(
        Spawn::create(ScaleTo::create(0.5, 2.0f, 3.0f), RotateBy::create(0.5, 90), FadeTo::create(0.25, 55)));
    run(0.25);
    EXPECT_NEAR(node->getScaleX(), 1.5, 0.01);
    EXPECT_NEAR(node->getRotation(), 45, 0.01);
    EXPECT_EQ(node->getOpacity(), 55);
    run(0.25);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionTest, RotateToTakesTheShortWayAndJumpLandsOnTarget) {
    node->setRotation(350);
    // The short way from 350 to 10 is +20 through 360, so halfway reads 360; the long way back
    // would read 180.
    node->runAction(RotateTo::create(0.2, 10));
    run(0.1);
    EXPECT_NEAR(node->getRotation(), 360, 0.01);
    run(0.1);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 10, 0.01);

    node->setPosition(0, 0);
    // Two hops in 1 s take 0.5 s each, which puts the first peak at 0.25 s.
    node->runAction(JumpBy::create(1.0, {100, 0}, 50, 2));
    run(0.25); // top of the first hop
    EXPECT_NEAR(node->getPositionY(), 50, 0.5);
    run(0.75);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, EasingsEndOnTheirTargetValues) {
    struct Case {
        const char* name;
        std::shared_ptr<ActionInterval> action;
    };
    const Case cases[] = {
        {"backIn", EaseBackIn::create(MoveTo::create(0.5, {100, 0}))},
        {"backOut", EaseBackOut::create(MoveTo::create(0.5, {100, 0}))},
        {"elasticIn", EaseElasticIn::create(MoveTo::create(0.5, {100, 0}), 0.3f)},
        {"elasticOut", EaseElasticOut::create(MoveTo::create(0.5, {100, 0}), 0.4f)},
        {"bounceOut", EaseBounceOut::create(MoveTo::create(0.5, {100, 0}))},
        {"easeOut", EaseOut::create(MoveTo::create(0.5, {100, 0}), 1.0f)},
    };
    for (const Case& c : cases) {
        // Without this reset, each case after the first would start on its target and pass without
        // moving.
        node->setPosition(0, 0);
        node->runAction(c.action);
        run(0.5);
        // Compared exactly, so a curve whose last value is only nearly 1 must still land on the
        // target.
        EXPECT_EQ(node->getPosition(), Vec2(100, 0)) << c.name;
    }
    // The curves themselves: overshoot where the field's curves overshoot.
    EXPECT_LT(easing::backIn(0.2f), 0.0f);
    EXPECT_GT(easing::backOut(0.8f), 1.0f);
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1.0f);
    EXPECT_NEAR(easing::bounceOut(1.0f), 1.0f, 1e-6);
    // The rate acts as a root: 0.25 to the power 1/2 is 0.5.
    EXPECT_NEAR(easing::easeOut(0.25f, 2.0f), 0.5f, 1e-6);
}

TEST_F(ActionTest, SequenceEndsExactlyOnTimeWithoutDrift) {
    // 600 parts of 0.1 s: a minute of fixed steps must fire the last call on frame 3600, not later.
    std::vector<ActionPtr> parts;
    int calls = 0;
    for (int i = 0; i < 600; ++i) {
        parts.push_back(DelayTime::create(0.1));
        parts.push_back(CallFunc::create([&calls] { ++calls; }));
    }
    node->runAction(Sequence::create(std::move(parts)));
    // 59.99 s stops short of step 3600; the 599th call was due at 59.9 s.
    run(59.99);
    EXPECT_EQ(calls, 599);
    Director::get().advance(1.0f / 60.0f);
    EXPECT_EQ(calls, 600);

    // A delay of 3 s fires at the 180th step, not the 181st.
    bool fired = false;
    // 180 float steps of 1/60 need not add up to exactly 3, so the delay has to tolerate the
    // rounding error.
    node->runAction(Sequence::create(DelayTime::create(3), CallFunc::create([&fired] { fired = true; })));
    run(179.0 / 60.0);
    EXPECT_FALSE(fired);
    Director::get().advance(1.0f / 60.0f);
    EXPECT_TRUE(fired);
}

TEST_F(ActionTest, RepeatAndForever) {
    int count = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.5), CallFunc::create([&count] { ++count; })), 3));
    // Calls fall due at 0.5, 1.0 and 1.5 s, so two have come by 1.4 s.
    run(1.4);
    EXPECT_EQ(count, 2);
    run(10);
    EXPECT_EQ(count, 3);

    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25), CallFunc::create([&ticks] { ++ticks; }))));
    run(10);
    // Each round is 15 steps; losing one step per round would give only 37 calls in these 600
    // steps.
    EXPECT_EQ(ticks, 40);

    node->setRotation(0);
    node->runAction(RepeatForever::create(RotateBy::create(1.0, 270)));
    run(2.5);
    // 2.5 rounds of 270 make 675: each round goes on from where the last ended, and the angle is
    // not wrapped at 360.
    EXPECT_NEAR(node->getRotation(), 675, 0.05);
}

TEST_F(ActionTest, BlinkShowHideAndRemoveSelf) {
    node->runAction(Blink::create(1.0, 4));
    bool sawHidden = false, sawShown = false;
    // Stops one step before the blink ends, so that the last step's restoring of visibility is
    // checked by itself.
    for (int i = 0; i < 59; ++i) {
        Director::get().advance(1.0f / 60.0f);
        (node->isVisible() ? sawShown : sawHidden) = true;
    }
    EXPECT_TRUE(sawHidden && sawShown);
    run(1.0 / 60.0);
    EXPECT_TRUE(node->isVisible()); // restored at the end

    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1), Show::create()));
    run(1.0 / 60.0);
    EXPECT_FALSE(node->isVisible());
    run(0.1);
    EXPECT_TRUE(node->isVisible());

    auto child = Node::create();
    std::weak_ptr<Node> watch = child;
    Node* raw = node->add(child);
    // With the local pointer dropped, the parent keeps the child alive, so the expired weak
    // pointer below proves that removal destroyed it. After that, raw dangles.
    child.reset();
    // The call after RemoveSelf is due in the same step but must not run, as its node has left the
    // stage.
    raw->runAction(
        Sequence::create(DelayTime::create(0.5), RemoveSelf::create(), CallFunc::create([] { FAIL(); })));
    run(0.5);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(ActionTest, PauseResumeStopAndTags) {
    node->setPosition(0, 0);
    auto move = MoveBy::create(1.0, {60, 0});
    move->setTag(7);
    node->runAction(move);
    run(0.5);
    node->pause();
    run(1.0);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    node->resume();
    run(0.25);
    // 30 plus a quarter of 60: the paused second is not caught up.
    EXPECT_NEAR(node->getPositionX(), 45, 0.01);
    ASSERT_NE(node->getActionByTag(7), nullptr);
    node->stopActionByTag(7);
    run(1.0);
    // Stopping leaves the node where it was, without a jump to the move's end at 60.
    EXPECT_NEAR(node->getPositionX(), 45, 0.01);

    node->runAction(MoveBy::create(1.0, {10, 0}));
    Action* other = node->runAction(FadeOut::create(1.0));
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LeavingTheStageStopsActionsAndCallbacks) {
    auto child = Node::create();
    Node* raw = node->add(child);
    int calls = 0;
    raw->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&calls] { ++calls; })));
    raw->schedule([&calls](float) { ++calls; }, 1.0f, "tick");
    run(0.5);
    // Both the action and the timer were due at 1 s. The local child pointer keeps the node alive
    // for the checks below.
    raw->removeFromParent();
    run(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));

    // Actions run on a node off the stage wait for it to enter.
    auto waiting = Node::create();
    waiting->setPosition(0, 0);
    waiting->runAction(MoveTo::create(0.5, {10, 0}));
    // Twice the move's length passes off the stage, yet all 0.5 s are still to play once the node
    // enters.
    run(1);
    EXPECT_EQ(waiting->getPositionX(), 0);
    node->addChild(waiting);
    run(0.5);
    EXPECT_EQ(waiting->getPositionX(), 10);
}

TEST_F(ActionTest, ScheduledCountdownOncePerSecond) {
    int seconds = 0;
    node->schedule(
        [&seconds](float dt) {
            // The callback receives the whole interval, not the 1/60 s step that triggered it.
            EXPECT_FLOAT_EQ(dt, 1.0f);
            ++seconds;
        },
        1.0f, "countdown");
    run(4.99);
    EXPECT_EQ(seconds, 4);
    run(0.01);
    EXPECT_EQ(seconds, 5);
    node->unschedule("countdown");
    run(3);
    EXPECT_EQ(seconds, 5);

    int once = 0;
    node->scheduleOnce([&once](float) { ++once; }, 0.5f, "once");
    // Long enough for four intervals of 0.5 s, so a timer that repeated would show.
    run(2);
    EXPECT_EQ(once, 1);
}
