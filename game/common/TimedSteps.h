// Timed steps of a scene, written as what they are: a step once after a delay, or a step that
// comes back for ever (a wait before it, a wait after it). They are timed actions of `node`, so
// they stop when the node leaves the stage; the step should be one of the scene's own named
// operations.
#pragma once

#include <functional>

namespace engine {
class Node;
}

class TimedSteps {
public:
    TimedSteps() = delete;

    // `step` once, `delay` seconds from now.
    static void after(engine::Node* node, double delay, std::function<void()> step);
    // For ever: wait `before`, `step`, wait `after`, and again.
    static void repeat(engine::Node* node, double before, std::function<void()> step, double after);
};
