// A host that keeps every message the game sent, in order, and lets a listener see each as it
// arrives (to answer it, or to write it to a record of a scripted run).
#pragma once

#include "engine/bridge/BridgeHost.h"

#include <functional>
#include <vector>

namespace engine {

class RecordingHost final : public BridgeHost {
public:
    struct Message {
        std::string method;
        Value params;
        bool operator==(const Message&) const = default;
    };
    using Listener = std::function<void(const Message&)>;

    void receive(const std::string& method, const Value& params) override;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    const std::vector<Message>& messages() const { return messages_; }
    // The messages sent with this method, in order.
    std::vector<Message> messages(const std::string& method) const;
    void clear() { messages_.clear(); }

private:
    std::vector<Message> messages_;
    Listener listener_;
};

} // namespace engine
