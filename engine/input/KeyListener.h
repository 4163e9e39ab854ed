// A listener for device keys (the back key). Listeners are asked in ascending fixed priority, then
// node listeners frontmost first; one that handles the key may stop it from going further.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class Node;

enum class KeyCode { Back };

struct KeyEvent {
    KeyCode key = KeyCode::Back;
    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

class KeyListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(KeyEvent&)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return priority_; }

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    Node* node_ = nullptr;
    int priority_ = 0;
    bool removed_ = false;
};

} // namespace engine
