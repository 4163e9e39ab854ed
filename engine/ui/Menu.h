// A group of menu items (buttons, toggles) that shares one touch listener. A touch that goes down
// on a visible, enabled item of a shown, enabled menu is claimed and swallowed; the item under
// the finger shows its pressed look (moving onto another item moves the press there, moving off
// every item releases it), and lifting the finger on an item activates that item. A cancelled
// touch releases the item without activating it; so does lifting the finger after the menu was
// disabled. Touches that miss every item go on to whatever lies behind.
//
// The menu itself has no size: items are placed in its coordinates around its origin.
#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <vector>

namespace engine {

class MenuItem;
class TouchListener;

class Menu : public Node {
public:
    Menu();
    ~Menu() override;

    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items);

    MenuItem* addItem(std::shared_ptr<MenuItem> item, int localZOrder = 0);
    // The items in draw order.
    std::vector<MenuItem*> items() const;

    // One row centred on the menu's origin (y = 0), items in draw order (z, then the order they
    // were added), `gap` points between neighbouring items' scaled widths.
    void alignItemsHorizontallyWithPadding(float gap);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item held by the current touch, or null.
    MenuItem* getSelectedItem() const;

    void onEnter() override;
    const char* kind() const override { return "menu"; }

private:
    MenuItem* itemAt(Vec2 world) const;
    void select(MenuItem* item);

    std::shared_ptr<TouchListener> listener_;
    std::weak_ptr<Node> held_;
    bool enabled_ = true;
};

} // namespace engine
