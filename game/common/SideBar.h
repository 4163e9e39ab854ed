// The side bar of a tool screen (the makeup studio, the spa): a holder node with the bar and its
// table that slides in from the right edge and back out, and says it has come in with a sound.
// While it slides in the bar takes no new order, so a second tap cannot bounce it; a slide out
// gives way to a show, so a tool touched as the bar leaves still opens its table.
//
// The holder is borrowed from the scene graph; the screen that owns this keeps it for as long as
// the holder, so a slide's end may always reach it. Main thread only.
#pragma once

#include <string>

namespace engine {
class Node;
}

class SideBar {
public:
    SideBar() = default;
    // A slide's end reaches this object: it stays where it is.
    SideBar(const SideBar&) = delete;
    SideBar& operator=(const SideBar&) = delete;

    // The holder, once the screen has built it.
    void attach(engine::Node* holder, std::string arrivalSound);
    // The holder out of view at once (design (230, 0)), where a slide out ends.
    void standOut();

    // Slides in (elastic out, 0.5 s), also from a slide out under way; nothing while sliding in.
    void show();
    // Slides out (elastic in, 0.5 s); nothing while a slide is under way.
    void hide();
    // Slides out even while a slide is under way (the page under the bar is leaving).
    void forceHide();
    // A slide's end: the arrival sound when the bar came in.
    void slideEnded();

    bool shown() const { return shown_; }
    bool moving() const { return moving_; }
    engine::Node* holder() const { return holder_; }

private:
    // Stops what the holder does and slides it in or out, ending in slideEnded().
    void slide(bool in);

    engine::Node* holder_ = nullptr;
    std::string arrivalSound_;
    bool shown_ = false;
    bool moving_ = false;
};
