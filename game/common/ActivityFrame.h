// Pieces the activity screens share around the bride: the bottom bar their tools rest on (and
// points of it in the scene), the progress bar of a rubbing, mixing or painting step, frame
// animations of tools and skin, and the salon's next button. Static makers on the screen kit; no
// state.
#pragma once

#include "game/common/Screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animate;
class ImageButton;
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
    // A frame animation played once: each picture's rectangle of `size` at its origin (the whole
    // picture when it is that size), `perFrame` seconds each; a missing picture is left out.
    static std::shared_ptr<engine::Animate> frames(const std::vector<std::string>& pictures,
                                                   engine::Size size, float perFrame);
    // The salon activities' next button: hidden until shown, pulsing a little (to avg(0.9) and
    // back), in a menu at `z`; `swapped` shows "btns/nexts.png" and presses to "btns/next.png".
    static engine::ImageButton* nextButton(engine::Node* parent, std::function<void()> onPress, bool swapped,
                                           int z = 10);
};
