/*
 * Cycles through menu items, of which one at a time is drawn, pressed and measured. Press changes
 * arrive through MenuItem's virtual calls and are passed on to the current state, while activation
 * advances the index before the toggle's own handler runs. The content size, used for touch tests,
 * is refreshed when a state is added or switched and at each draw.
 */
#include "engine/ui/ToggleButton.h"

#include <cassert>
#include <cmath>

namespace engine {

ToggleButton::ToggleButton() = default;
ToggleButton::~ToggleButton() = default;

std::shared_ptr<ToggleButton> ToggleButton::create(std::vector<std::shared_ptr<MenuItem>> states,
                                                   Callback callback) {
    auto toggle = std::make_shared<ToggleButton>();
    for (auto& state : states) {
        toggle->addState(std::move(state));
    }
    toggle->setCallback(std::move(callback));
    return toggle;
}

void ToggleButton::addState(std::shared_ptr<MenuItem> state) {
    assert(state && "a toggle state must be an item");
    // With asserts compiled out a null is dropped here, so states_ holds no null and fitToState()
    // may dereference its entry.
    if (!state) {
        return;
    }
    states_.push_back(std::move(state));
    fitToState();
}

void ToggleButton::setSelectedIndex(size_t index) {
    if (index >= states_.size() || index == index_) {
        return;
    }
    // A switch during a press hands the pressed look over; otherwise the old state would still
    // look pressed when it is next shown.
    const bool held = isSelected();
    if (held) {
        states_[index_]->unselected();
    }
    index_ = index;
    if (held) {
        states_[index_]->selected();
    }
    fitToState();
}

void ToggleButton::setCallback(Callback callback) {
    if (!callback) {
        setHandler({});
        return;
    }
    setHandler(
        [callback = std::move(callback)](MenuItem* item) { callback(static_cast<ToggleButton*>(item)); });
}

void ToggleButton::selected() {
    MenuItem::selected();
    if (MenuItem* state = getSelectedItem()) {
        state->selected();
    }
}

void ToggleButton::unselected() {
    MenuItem::unselected();
    if (MenuItem* state = getSelectedItem()) {
        state->unselected();
    }
}

void ToggleButton::activate() {
    if (!isEnabled() || states_.empty()) {
        return;
    }
    // With three states, index 2 goes to (2 + 1) % 3 = 0. With one state the index stays put but
    // the handler still runs.
    setSelectedIndex((index_ + 1) % states_.size());
    runHandler();
}

void ToggleButton::fitToState() {
    if (states_.empty()) {
        setContentSize({});
        return;
    }
    // The toggle covers its state as drawn, so a state scaled by the game is touched where it shows.
    const MenuItem& state = *states_[index_];
    const Size s = state.getContentSize();
    // A mirrored state has a negative scale, and without fabs hitTest() would refuse the negative
    // size: 100 points at scale -0.5 give 50.
    setContentSize({s.width * std::fabs(state.getScaleX()), s.height * std::fabs(state.getScaleY())});
}

void ToggleButton::draw(Renderer& renderer, const AffineTransform& world) {
    MenuItem* state = getSelectedItem();
    if (!state) {
        return;
    }
    fitToState(); // the game may have scaled the state since it was added
    const Size s = getContentSize();
    state->setAnchorPoint({0.5f, 0.5f});
    state->setPosition(s.width * 0.5f, s.height * 0.5f);
    state->setColor(getColor());
    state->setOpacity(getOpacity());
    state->visit(renderer, world);
}

std::string ToggleButton::picturePath() const {
    MenuItem* state = getSelectedItem();
    return state ? state->picturePath() : std::string();
}

} // namespace engine
