/*
 * Carries messages between the game and its host. send() calls the host directly, while deliver()
 * only schedules the matching handlers, which run later through runReply(). A handler may be tied
 * to a node, and then it runs as an action on that node and is skipped if the node is gone or not
 * running. The registrations list holds the lasting strong references and scheduled replies hold
 * weak ones, so removing or replacing a handler also cancels its waiting replies.
 */
#include "engine/bridge/MessageBridge.h"

#include "engine/actions/Action.h"
#include "engine/bridge/BridgeHost.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

struct MessageBridge::Registration {
    std::string group;
    std::string name;
    Handler handler;
    // Tells a handler without a target from one whose target has died, since the weak pointer is
    // empty in both cases.
    bool hasTarget = false;
    std::weak_ptr<Node> target;
};

MessageBridge& MessageBridge::shared() {
    static MessageBridge bridge;
    return bridge;
}

void MessageBridge::send(const std::string& method, const Value& params) {
    // Held for the call: a host may replace itself while it handles a message.
    if (std::shared_ptr<BridgeHost> host = host_) {
        host->receive(method, params);
    }
}

void MessageBridge::addHandler(const std::string& group, const std::string& name, Handler handler,
                               Node* target) {
    // One handler is kept per pair of group and name, so adding it again replaces the old one. The
    // same name in two groups gives two handlers, and deliver() schedules both.
    std::erase_if(registrations_, [&](const auto& r) { return r->group == group && r->name == name; });
    auto registration = std::make_shared<Registration>();
    registration->group = group;
    registration->name = name;
    registration->handler = std::move(handler);
    registration->hasTarget = target != nullptr;
    if (target) {
        registration->target = target->weak_from_this();
    }
    registrations_.push_back(std::move(registration));
}

void MessageBridge::removeGroup(const std::string& group) {
    // Pending replies hold their registration weakly, so they lapse with it.
    std::erase_if(registrations_, [&](const auto& r) { return r->group == group; });
}

bool MessageBridge::hasHandler(const std::string& name) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const auto& r) { return r->name == name; });
}

// Returns how many replies were scheduled, not how many will run. With two handlers for the name,
// one of them on a node that is not running, the result is 1.
size_t MessageBridge::deliver(const std::string& name, const Value& params) {
    size_t scheduled = 0;
    // A copy: a handler never runs from here, but the list must not change under the loop anyway.
    const auto registrations = registrations_;
    for (const auto& registration : registrations) {
        if (registration->name != name) {
            continue;
        }
        std::weak_ptr<Registration> weak = registration;
        if (!registration->hasTarget) {
            Director::get().runOnMainThread([weak, params] { runReply(weak, params); });
            ++scheduled;
            continue;
        }
        std::shared_ptr<Node> target = registration->target.lock();
        if (!target || !target->isRunning()) {
            continue;
        }
        // The parameters are captured by value because the reply runs after deliver() has
        // returned.
        target->runAction(CallFunc::create([weak, params] { runReply(weak, params); }));
        ++scheduled;
    }
    return scheduled;
}

void MessageBridge::reset() {
    registrations_.clear();
    host_.reset();
}

// Repeats the checks made in deliver(), because the registration may have been removed or the node
// stopped between scheduling and running.
void MessageBridge::runReply(const std::weak_ptr<Registration>& weakRegistration, const Value& params) {
    std::shared_ptr<Registration> registration = weakRegistration.lock();
    if (!registration) {
        return;
    }
    // Holds the node alive while the handler runs; it stays null for a handler registered without
    // a target, which then receives a null node.
    std::shared_ptr<Node> target;
    if (registration->hasTarget) {
        target = registration->target.lock();
        if (!target || !target->isRunning()) {
            return;
        }
    }
    // Copied first: the handler may remove its own group.
    const Handler handler = registration->handler;
    handler(target.get(), params);
}

} // namespace engine
