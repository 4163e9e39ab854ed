/*
 * Exercises both directions of a message bridge: send passes a method name and a value to the
 * host, and deliver brings a named reply to the handlers registered for it. A delivery only queues
 * the matching handlers and returns their number; they run when the stage next advances. The tests
 * therefore check the count, advance with run, and then check the effect. Between those two steps
 * a reply can still be cancelled, by its target leaving the stage or by its group being removed.
 */
#include "engine/bridge/MessageBridge.h"

#include "engine/bridge/RecordingHost.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/StageFixture.h"

using engine::MessageBridge;
using engine::Node;
using engine::RecordingHost;
using engine::Value;
using engine::ValueMap;

namespace {

class MessageBridgeTest : public StageTest {
protected:
    void SetUp() override {
        // The base goes first, since the layer is added to the scene it provides.
        StageTest::SetUp();
        bridge.reset();
        bridge.setHost(host);
        layer = scene->add(Node::create());
    }
    void TearDown() override {
        // Reverse order of SetUp: the bridge is reset while the nodes its handlers point at still
        // exist.
        bridge.reset();
        StageTest::TearDown();
    }

    // A handler that counts its runs and keeps what it got.
    MessageBridge::Handler counting(int& runs, Value* got = nullptr, Node** on = nullptr) {
        // The lambda refers to the caller's variables, so runs, got and on must stay alive for as
        // long as the handler can still be called.
        return [&runs, got, on](Node* target, const Value& params) {
            ++runs;
            if (got) {
                *got = params;
            }
            if (on) {
                *on = target;
            }
        };
    }

    MessageBridge bridge;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    Node* layer = nullptr;
};

TEST_F(MessageBridgeTest, SentMessagesReachTheHostWithTheirKinds) {
    const Value params(ValueMap{{"count", 3}, {"rated", true}, {"event", "Final Ad"}, {"ratio", 0.5}});
    bridge.send("logEvent", params);
    bridge.send("showInterstitial");
    ASSERT_EQ(host->messages().size(), 2u);
    EXPECT_EQ(host->messages()[0].method, "logEvent");
    const Value& got = host->messages()[0].params;
    EXPECT_EQ(got["count"].type(), Value::Type::Int);
    EXPECT_EQ(got["rated"].type(), Value::Type::Bool);
    EXPECT_EQ(got["event"].type(), Value::Type::String);
    EXPECT_EQ(got, params);
    // A message sent without parameters still arrives with a map, so a host can look up keys
    // without checking the type first.
    EXPECT_TRUE(host->messages("showInterstitial")[0].params.isMap());

    bridge.setHost(nullptr);
    bridge.send("dropped"); // no host: nothing happens
    EXPECT_EQ(host->messages().size(), 2u);
}

TEST_F(MessageBridgeTest, AReplyRunsOnTheNextFrameNotAtOnce) {
    int runs = 0;
    Value got;
    Node* on = nullptr;
    bridge.addHandler("review", "reviewDialogStatus", counting(runs, &got, &on), layer);
    const Value reply(ValueMap{{"status", 1}, {"shown", false}, {"text", "later"}});
    EXPECT_EQ(bridge.deliver("reviewDialogStatus", reply), 1u);
    EXPECT_EQ(runs, 0);
    run(1.0 / 60.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(on, layer);
    EXPECT_EQ(got, reply);
    EXPECT_EQ(got["status"].type(), Value::Type::Int);
    EXPECT_EQ(got["shown"].type(), Value::Type::Bool);
    // Half a second more shows that a reply is used up by its single run.
    run(0.5);
    EXPECT_EQ(runs, 1);

    // A name nobody handles schedules nothing.
    EXPECT_EQ(bridge.deliver("unknownReply", Value()), 0u);
}

TEST_F(MessageBridgeTest, AReplyToANodeThatLeftTheStageNeverRuns) {
    struct Case {
        const char* name;
        bool leaveBeforeDeliver;
        bool destroy;  // the tree held the only reference
        bool comeBack; // put on the stage again before the frame
    };
    const Case cases[] = {
        {"left, then reply", true, false, false},       {"reply, then left", false, false, false},
        {"left, reply, back again", true, false, true}, {"reply, left, back again", false, false, true},
        {"reply, then destroyed", false, true, false},  {"destroyed, then reply", true, true, false},
    };
    // Leaving the stage cancels for good. A reply that comes after the node left finds no handler
    // (0), one that came before is counted (1) but dropped, and putting the node back revives
    // neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        std::shared_ptr<Node> owner = Node::create();
        Node* dialog = layer->add(owner);
        std::weak_ptr<Node> watch = owner;
        // Letting go of owner leaves the tree as the only holder, so removeFromParent destroys the
        // node and watch expires. From then on dialog dangles and must not be used; the other
        // cases keep the node alive through owner.
        if (c.destroy) {
            owner.reset();
        }
        bridge.addHandler("dialog", "reviewDialogStatus", counting(runs), dialog);
        if (!c.leaveBeforeDeliver) {
            EXPECT_EQ(bridge.deliver("reviewDialogStatus", Value(ValueMap{{"status", 1}})), 1u);
        }
        dialog->removeFromParent();
        EXPECT_EQ(watch.expired(), c.destroy);
        if (c.leaveBeforeDeliver) {
            EXPECT_EQ(bridge.deliver("reviewDialogStatus", Value(ValueMap{{"status", 1}})), 0u);
        }
        if (c.comeBack) {
            layer->addChild(owner);
        }
        run(0.2);
        EXPECT_EQ(runs, 0);
        // A handler left behind would write to this round's runs, which goes out of scope here.
        bridge.removeGroup("dialog");
    }
}

TEST_F(MessageBridgeTest, RemovingAGroupDropsItsHandlersAndPendingReplies) {
    int review = 0;
    int other = 0;
    bridge.addHandler("review", "reviewDialogStatus", counting(review), layer);
    bridge.addHandler("menu", "reviewDialogStatus", counting(other), layer);
    // Two groups may handle the same name, and each gets its own run.
    EXPECT_EQ(bridge.deliver("reviewDialogStatus", Value()), 2u);
    bridge.removeGroup("review"); // after the reply arrived, before it ran
    run(0.1);
    EXPECT_EQ(review, 0);
    EXPECT_EQ(other, 1);

    EXPECT_EQ(bridge.deliver("reviewDialogStatus", Value()), 1u);
    run(0.1);
    EXPECT_EQ(review, 0);
    EXPECT_EQ(other, 2);
    bridge.removeGroup("menu");
    EXPECT_FALSE(bridge.hasHandler("reviewDialogStatus"));
}

TEST_F(MessageBridgeTest, AddingTheSameGroupAndNameAgainReplacesTheHandler) {
    int first = 0;
    int second = 0;
    bridge.addHandler("review", "reviewDialogStatus", counting(first), layer);
    // Group and name together form the key. A second entry beside the first would make the
    // delivery return 2 and run both.
    bridge.addHandler("review", "reviewDialogStatus", counting(second), layer);
    EXPECT_EQ(bridge.deliver("reviewDialogStatus", Value()), 1u);
    run(0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MessageBridgeTest, AHandlerMayRemoveItsOwnGroupAndAHostMayAnswerAtOnce) {
    int runs = 0;
    bridge.addHandler(
        "review", "reviewDialogStatus",
        [&](Node*, const Value&) {
            ++runs;
            // The handler removes its own registration while it is being called, so the bridge
            // must not rely on that entry once the call has begun.
            bridge.removeGroup("review");
        },
        layer);
    host->setListener([&](const RecordingHost::Message& message) {
        if (message.method == "requestReview") {
            // The host answers from inside send. The reply still waits for the next frame, so runs
            // is 0 when send returns.
            bridge.deliver("reviewDialogStatus", Value(ValueMap{{"status", 0}}));
        }
    });
    bridge.send("requestReview");
    EXPECT_EQ(runs, 0);
    run(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(bridge.hasHandler("reviewDialogStatus"));
}

TEST_F(MessageBridgeTest, AHandlerWithoutATargetRunsFromTheMainThreadQueue) {
    int runs = 0;
    // Starts as a real node, so the null found at the end proves that the handler wrote it.
    Node* on = layer;
    bridge.addHandler("app", "foreground", counting(runs, nullptr, &on), nullptr);
    EXPECT_EQ(bridge.deliver("foreground", Value()), 1u);
    EXPECT_EQ(runs, 0);
    run(1.0 / 60.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(on, nullptr);
}

} // namespace
