// Draws a frame of a scene transition for the Director: fade through black (the outgoing scene
// darkens to black over the first half, the incoming one brightens from black over the second),
// horizontal flip (the outgoing scene turns away about the window's vertical centre line over the
// first half, the incoming one turns in over the second) and cross-fade (both scenes drawn into
// window-sized canvases, the incoming one's alpha rising over the outgoing one).
#pragma once

namespace engine {

class Renderer;
struct TransitionState;

class TransitionPainter {
public:
    // Installs paint() as the Director's transition painter.
    static void install();
    static void paint(Renderer& renderer, const TransitionState& state);
};

} // namespace engine
