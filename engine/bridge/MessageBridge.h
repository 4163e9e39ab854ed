// The one channel between the game and the host application: the game sends messages (a method
// name and a dictionary of parameters) and registers named reply handlers in groups; the host
// answers through deliver, which runs each handler for that name as a timed action of the
// handler's target node. A reply therefore runs on a following frame, on the main thread, and
// never once its node has left the stage or been destroyed.
#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BridgeHost;
class Node;

class MessageBridge {
public:
    using Handler = std::function<void(Node* target, const Value& params)>;

    // The process-wide bridge.
    static MessageBridge& shared();

    // The host the messages go to; null drops them. Shared, so a host cannot vanish under a send.
    void setHost(std::shared_ptr<BridgeHost> host) { host_ = std::move(host); }
    BridgeHost* host() const { return host_.get(); }

    // Hands the message to the host at once. Parameters keep their kinds (ints, bools, strings).
    void send(const std::string& method, const Value& params = Value(ValueMap{}));

    // Registers `handler` for replies named `name`, replacing one of the same group and name.
    // `target` is held weakly (it must be owned by a shared_ptr, as every node in the tree is);
    // a null target runs the handler from the stage's main-thread queue instead.
    void addHandler(const std::string& group, const std::string& name, Handler handler, Node* target);
    // Drops the group's handlers, including replies already delivered that have not run yet.
    void removeGroup(const std::string& group);
    bool hasHandler(const std::string& name) const;

    // Host side: schedules every handler registered for `name` with `params` and returns how many
    // were scheduled. Handlers whose target is not on the stage are skipped. Main thread only;
    // a host answering from another thread goes through Director::runOnMainThread.
    size_t deliver(const std::string& name, const Value& params);

    // Forgets every handler and the host (tests).
    void reset();

private:
    struct Registration;
    // Runs the handler if its registration still stands and its node is still on the stage.
    static void runReply(const std::weak_ptr<Registration>& registration, const Value& params);

    std::vector<std::shared_ptr<Registration>> registrations_;
    std::shared_ptr<BridgeHost> host_;
};

} // namespace engine
