#include "engine/bridge/RecordingHost.h"

namespace engine {

void RecordingHost::receive(const std::string& method, const Value& params) {
    messages_.push_back({method, params});
    if (listener_) {
        // A copy: the listener may answer, and an answer may send again and grow the list.
        const Message message = messages_.back();
        listener_(message);
    }
}

std::vector<RecordingHost::Message> RecordingHost::messages(const std::string& method) const {
    std::vector<Message> matching;
    for (const Message& message : messages_) {
        if (message.method == method) {
            matching.push_back(message);
        }
    }
    return matching;
}

} // namespace engine
