// A button with two or more states, each shown by a menu item of its own (usually an
// ImageButton with its normal and pressed pictures); one state shows at a time. Activating it,
// by a press or by code, moves to the next state (the last wraps to the first) and then runs the
// handler, which reads the new state from getSelectedIndex(). The handlers of the state items
// themselves are not run. Content size is the current state's.
#pragma once

#include "engine/ui/MenuItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ToggleButton : public MenuItem {
public:
    using Callback = std::function<void(ToggleButton*)>;

    ToggleButton();
    ~ToggleButton() override;

    // Starts in state 0.
    static std::shared_ptr<ToggleButton> create(std::vector<std::shared_ptr<MenuItem>> states,
                                                Callback callback = {});

    void addState(std::shared_ptr<MenuItem> state);
    size_t stateCount() const { return states_.size(); }
    MenuItem* getState(size_t index) const { return index < states_.size() ? states_[index].get() : nullptr; }
    MenuItem* getSelectedItem() const { return getState(index_); }
    size_t getSelectedIndex() const { return index_; }
    // Shows state `index` without running the handler; out of range is ignored.
    void setSelectedIndex(size_t index);
    void setCallback(Callback callback);

    void selected() override;
    void unselected() override;
    void activate() override;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "toggle"; }
    // The current state's picture.
    std::string picturePath() const override;

private:
    void fitToState();

    std::vector<std::shared_ptr<MenuItem>> states_;
    size_t index_ = 0;
};

} // namespace engine
