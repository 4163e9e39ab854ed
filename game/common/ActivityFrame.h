// Pieces the activity screens share around the bride: the bottom bar their tools rest on (and
// points of it in the scene) and the progress bar of a rubbing, mixing or painting step. Static
// makers on the screen kit; no state.
#pragma once

#include "game/common/Screen.h"

namespace engine {
class ProgressBar;
class Sprite;
} // namespace engine

struct ProgressFrame {
    engine::Sprite* back = nullptr;     // "HairColorScene/bar back.png"
    engine::ProgressBar* bar = nullptr; // its child (tag 1), anchored at its lower left, 0 % to 100 %
};

class ActivityFrame {
public:
    ActivityFrame() = delete;

    static constexpr int kProgressBarTag = 1;

    // "MakeupScene/bottombar.png", stretched, its lower-left corner at the window's.
    static engine::Sprite* bottomBar(engine::Node* parent, int z);
    // The bar's own point `barPoint` in the bar's parent (for tools resting on it).
    static engine::Vec2 onBar(const engine::Node* bar, engine::Vec2 barPoint);
    // The progress bar placed as `placement` says (scale rule, place, z, start visibility), at 0 %.
    static ProgressFrame progress(engine::Node* parent, const Placement& placement);
};
