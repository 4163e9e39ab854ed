// The application layer beside the game, as the message bridge sees it: it receives each message
// the game sends (a method name and a dictionary of parameters) and may answer later through
// MessageBridge::deliver. The desktop app implements it; tests use RecordingHost.
#pragma once

#include "engine/core/Value.h"

#include <string>

namespace engine {

class BridgeHost {
public:
    virtual ~BridgeHost() = default;
    // Called on the main thread, inside MessageBridge::send.
    virtual void receive(const std::string& method, const Value& params) = 0;
};

} // namespace engine
