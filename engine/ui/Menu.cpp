/*
 * Routes touches to the menu's items through one listener. A touch is claimed only when it starts
 * on a visible, enabled item; from then on the selection follows the finger, and release activates
 * the item still held. held_ is a weak reference, so an item removed and destroyed mid-touch
 * simply drops out. select() is the one place that changes it, which keeps the selected look and
 * the held item in step.
 */
#include "engine/ui/Menu.h"

#include "engine/input/TouchListener.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu::Menu() : listener_(TouchListener::create()) {
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& touch) {
        if (!enabled_ || !isShown()) {
            return false;
        }
        MenuItem* item = itemAt(touch.getLocation());
        if (!item) {
            return false;
        }
        select(item);
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& touch) {
        // Sliding onto another item selects that one, and sliding off deselects, so the item
        // released on may differ from the one first pressed.
        select(enabled_ ? itemAt(touch.getLocation()) : nullptr);
    };
    listener_->onTouchEnded = [this](const Touch& touch) {
        // The strong reference is taken before select(nullptr) clears held_, and it keeps the item
        // alive while its handler runs, even if that handler removes it from the menu.
        auto held = std::static_pointer_cast<MenuItem>(held_.lock());
        select(nullptr);
        // The item must still be ours and still under the finger.
        if (held && enabled_ && held->getParent() == this && held->hitTest(touch.getLocation())) {
            held->activate();
        }
    };
    listener_->onTouchCancelled = [this](const Touch&) { select(nullptr); };
}

Menu::~Menu() = default;

std::shared_ptr<Menu> Menu::create() {
    return std::make_shared<Menu>();
}

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = create();
    for (auto& item : items) {
        menu->addItem(std::move(item));
    }
    return menu;
}

MenuItem* Menu::addItem(std::shared_ptr<MenuItem> item, int localZOrder) {
    MenuItem* raw = item.get();
    addChild(std::move(item), localZOrder);
    return raw;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (const auto& child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) {
            out.push_back(item);
        }
    }
    return out;
}

void Menu::alignItemsHorizontallyWithPadding(float gap) {
    const std::vector<MenuItem*> row = items();
    // Starting at -gap cancels the one gap too many that the loop adds. Widths 100 and 50 with gap
    // 10 total 160, so the row runs from -80 to 80; with centred anchors the items sit at -30 and
    // 55.
    float width = row.empty() ? 0 : -gap;
    for (MenuItem* item : row) {
        width += item->getContentSize().width * item->getScaleX() + gap;
    }
    float x = -width / 2;
    for (MenuItem* item : row) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w * item->getAnchorPoint().x, 0);
        x += w + gap;
    }
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
}

MenuItem* Menu::getSelectedItem() const {
    return static_cast<MenuItem*>(held_.lock().get());
}

void Menu::onEnter() {
    Node::onEnter();
    // The listener goes when the menu is cleaned up; a menu added again gets it back.
    if (!listener_->getNode()) {
        addTouchListener(listener_);
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Frontmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    auto held = std::static_pointer_cast<MenuItem>(held_.lock());
    // Moves within the same item end here, so selected() and unselected() run only on a real
    // change.
    if (held.get() == item) {
        return;
    }
    if (held) {
        held->unselected();
    }
    held_.reset();
    if (item) {
        item->selected();
        held_ = item->shared_from_this();
    }
}

} // namespace engine
