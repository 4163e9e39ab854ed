// Scene changes: immediate and timed transitions, their hooks, the replaced scene's timed calls
// ended at the replace, and touch delivery while one plays.
#include "engine/core/Director.h"

#include "engine/actions/Action.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Log {
    std::vector<std::string> events;
};

// A scene layer that reports its lifecycle into a log.
class ProbeLayer : public Layer {
public:
    // The log is borrowed and written to even by the destructor, so it must outlive the layer.
    ProbeLayer(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    bool init() override {
        log_->events.push_back(name_ + " init");
        // Started before the layer is on the stage. The entry appears only after 0.1 s of frames,
        // so a test that runs no frames never sees it.
        runAction(Sequence::create(DelayTime::create(0.1),
                                   CallFunc::create([this] { log_->events.push_back(name_ + " action"); })));
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        log_->events.push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        log_->events.push_back(name_ + " finished");
    }
    void onExit() override {
        Layer::onExit();
        log_->events.push_back(name_ + " exit");
    }
    // Tells when the last reference to the layer is dropped, which is a separate step from leaving
    // the stage.
    ~ProbeLayer() override { log_->events.push_back(name_ + " destroyed"); }
    std::string className() const override { return "ProbeLayer"; }

private:
    Log* log_;
    std::string name_;
};

} // namespace

class DirectorTest : public testing::Test {
protected:
    void SetUp() override { Director::get().reset(); }
    // Runs before the fixture's members are destroyed, so layers that the director still holds can
    // write their last entries to log.
    void TearDown() override { Director::get().reset(); }
    static void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.25 s gives 15.5, cut to 15 frames.
        // Without it a product that lands just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            Director::get().advance(1.0f / 60.0f);
        }
    }
    Log log;
};

TEST_F(DirectorTest, ImmediateReplaceEntersAndFinishesAtOnce) {
    Director::get().runWithScene(Scene::withLayer<ProbeLayer>(&log, "A"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"A init", "A enter", "A finished"}));
    log.events.clear();
    Director::get().replaceScene(Scene::withLayer<ProbeLayer>(&log, "B"));
    // B's init comes first because the new scene is built as an argument, before replaceScene is
    // entered. After that A leaves and is destroyed before B enters, so without a transition the
    // two are never on the stage together.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"B init", "A exit", "A destroyed", "B enter", "B finished"}));
}

TEST_F(DirectorTest, TransitionTimingAndHooks) {
    std::vector<std::string> observed;
    Director::get().setSceneObserver([&observed](const Director::SceneEvent& e) {
        observed.push_back(
            std::string(e.type == Director::SceneEvent::Type::Replace ? "replace " : "entered ") +
            e.scene->className() + " " + transitionName(e.transition));
    });
    Director::get().runWithScene(Scene::withLayer<ProbeLayer>(&log, "A"));
    log.events.clear();
    Director::get().replaceScene(Scene::withLayer<ProbeLayer>(&log, "B"), TransitionKind::Fade, 0.5f);
    // The incoming scene is on the stage from the start and its actions run.
    EXPECT_EQ(log.events, (std::vector<std::string>{"B init", "B enter"}));
    EXPECT_TRUE(Director::get().isInTransition());
    // 15 of the fade's 30 frames: progress is 0.5, B's action due at 0.1 s has run, and A has not
    // left yet.
    run(0.25);
    EXPECT_NE(std::find(log.events.begin(), log.events.end(), "B action"), log.events.end());
    EXPECT_EQ(std::find(log.events.begin(), log.events.end(), "A exit"), log.events.end());
    EXPECT_NEAR(Director::get().transition()->progress(), 0.5f, 1e-4);
    run(0.25);
    EXPECT_FALSE(Director::get().isInTransition());
    // The last three entries belong to the end of the fade: the old scene is let go before the new
    // one is told that its transition finished.
    const std::vector<std::string> tail(log.events.end() - 3, log.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"A exit", "A destroyed", "B finished"}));
    // Each change is reported twice, as replace with its transition and then as entered. The first
    // scene counts as a replace too, and entered reads none even after the fade because the
    // transition is over by then.
    EXPECT_EQ(observed, (std::vector<std::string>{"replace ProbeLayer none", "entered ProbeLayer none",
                                                  "replace ProbeLayer fade", "entered ProbeLayer none"}));
}

// A replaced scene's steps end with the replace: a call it had timed for later never runs under
// its successor, while its moves play on as long as it is seen fading out.
TEST_F(DirectorTest, AReplacedScenesTimedCallsEndWithTheReplaceItsMovesPlayOn) {
    Director::get().runWithScene(Scene::create());
    Node* layer = Director::get().getRunningScene()->add(Node::create());
    Node* child = layer->add(Node::create());
    // Due at 0.3 s, but the scene is replaced at 0.1 s. The frames that follow go on to 1.2 s, so
    // a call that survived the replace would show in the log.
    child->runAction(Sequence::create(DelayTime::create(0.3),
                                      CallFunc::create([this] { log.events.push_back("A horn"); })));
    layer->runAction(MoveBy::create(1, {100, 0}));
    run(0.1);
    Director::get().replaceScene(Scene::create(), TransitionKind::Fade, 1.0f);
    run(0.5); // mid-fade: the old scene is on the stage still
    ASSERT_TRUE(Director::get().isInTransition());
    // 0.1 s before the replace and 0.5 s after it make 0.6 s of a move of 100 per second, hence
    // 60.
    EXPECT_NEAR(layer->getPositionX(), 60, 1e-3);
    run(0.6);
    EXPECT_TRUE(log.events.empty()) << log.events.front();
}

TEST_F(DirectorTest, ReplaceFromAnActionSwapsAfterTheFrame) {
    Director::get().runWithScene(Scene::create());
    Node* layer = Director::get().getRunningScene()->add(Node::create());
    // The replace is asked for by an action of the very scene being replaced, in the middle of a
    // frame, so the swap has to wait until that frame is done. It falls due at the end of the 3 s
    // run, which leaves the 0.5 s flip still playing when it is checked.
    layer->runAction(Sequence::create(DelayTime::create(3), CallFunc::create([this] {
                                          Director::get().replaceScene(
                                              Scene::withLayer<ProbeLayer>(&log, "C"), TransitionKind::FlipX,
                                              0.5f);
                                      })));
    run(3);
    EXPECT_TRUE(Director::get().isInTransition());
    EXPECT_EQ(Director::get().transition()->kind, TransitionKind::FlipX);
}

TEST_F(DirectorTest, NoTouchesDuringATransition) {
    Director::get().runWithScene(Scene::create());
    auto next = Scene::create();
    Node* target = next->add(Node::create());
    int began = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&began](const Touch&) {
        ++began;
        return true;
    };
    target->addTouchListener(listener);
    Director::get().replaceScene(next, TransitionKind::CrossFade, 0.5f);
    // The incoming scene already has its listener, yet the touch must not reach it. The matching
    // end is sent as well, so that no touch is left open when the second one begins after the
    // transition.
    Director::get().dispatcher().touchBegan({10, 10});
    Director::get().dispatcher().touchEnded({10, 10});
    EXPECT_EQ(began, 0);
    run(0.5);
    Director::get().dispatcher().touchBegan({10, 10});
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, StoppedStageDoesNotAdvanceAndMainThreadQueueRunsNextFrame) {
    Director::get().runWithScene(Scene::create());
    Node* n = Director::get().getRunningScene()->add(Node::create());
    n->runAction(MoveBy::create(1, {60, 0}));
    Director::get().stopAnimation();
    // Frames are still asked for, but a stopped stage ignores them. Running, the node would have
    // reached x = 60.
    run(1);
    EXPECT_EQ(n->getPositionX(), 0);
    Director::get().startAnimation();
    int ran = 0;
    Director::get().runOnMainThread([&ran] { ++ran; });
    EXPECT_EQ(ran, 0);
    run(1.0 / 60);
    EXPECT_EQ(ran, 1);

    Director::get().setWinSize({320, 480});
    // The two systems differ in the direction of y: with a height of 480, 30 from the top is 480 -
    // 30 = 450 from the bottom. x stays the same.
    EXPECT_EQ(Director::get().convertToGL({10, 30}), Vec2(10, 450));
    EXPECT_EQ(Director::get().convertToUI({10, 450}), Vec2(10, 30));
}

// A layer that refuses its set-up is never put in a scene: the caller gets nothing to show.
TEST(SceneWithLayerTest, ALayerThatRefusesItsSetUpGivesNoScene) {
    struct Refusing : Layer {
        explicit Refusing(bool* destroyed) : destroyed_(destroyed) {}
        // Sets the caller's flag, which shows that the refused layer is freed and not merely left
        // out.
        ~Refusing() override { *destroyed_ = true; }
        bool init() override { return false; }
        bool* destroyed_;
    };
    bool destroyed = false;
    EXPECT_EQ(Scene::withLayer<Refusing>(&destroyed), nullptr);
    EXPECT_TRUE(destroyed);
    // A plain layer does get a scene, so the null above comes from the refusal.
    EXPECT_NE(Scene::withLayer<Layer>(), nullptr);
}
