// Keeps what a live canvas shows by drawing it over a base canvas of the same size, the step both
// the makeup items and the spa items take before a new colour or mask starts on an empty canvas.
#pragma once

namespace engine {
class RenderTarget;
}

// Draws `live` over `base` (normal blend, without clearing `base`). Canvas textures are stored
// upright here, so the copy lands upright without a flip.
void bakeCanvas(const engine::RenderTarget& live, engine::RenderTarget& base);
