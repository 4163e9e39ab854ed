// Something a menu can press: a node with a content rectangle that is hit by touches, a selected
// look while a finger holds it, and a handler run when it is activated (a press released on it,
// or activate() called by code). Anchor (0.5, 0.5). Items only react to touches inside a Menu.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <memory>

namespace engine {

class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem*)>;

    MenuItem();

    // A disabled item is skipped by its menu and ignores activate().
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The pressed look on and off; the menu calls these as the finger enters and leaves the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the handler as a press would (nothing when disabled). The item is kept alive for the
    // call, so a handler may remove it or its menu.
    virtual void activate();

    // The world point lies on the item's content rectangle.
    bool hitTest(Vec2 world) const;

protected:
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void runHandler();

private:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
