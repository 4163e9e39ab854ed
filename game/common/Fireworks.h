// The fireworks burst shared by the loading scene, the main menu, the selection hub and the final
// screen: one sound and three firework effects at fixed places, the second and third a moment
// after the first. No instances, no state.
#pragma once

namespace engine {
class Node;
}

class Fireworks {
public:
    Fireworks() = delete;

    // Runs one burst in `layer`: the sound now, the effects added to it at z 0 (now, after 0.7 and
    // after 1.15). The delayed ones are timed actions of the layer, so they never come once the
    // layer has left the stage. Each effect leaves the layer once it has burnt out.
    static void showBurst(engine::Node* layer);
};
