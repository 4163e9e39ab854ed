// The pieces the salon activities share around the bride: the bottom bar the tools rest on, the
// progress bar of a rubbing or washing step, and the activities' next button, which pulses a
// little (to avg(0.9) and back) and, in the spa and the shower, shows its two pictures the other
// way round. Static makers on the screen kit; no state.
#pragma once

#include "game/common/Screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animate;
struct Touch;
class ImageButton;
class ProgressBar;
class Sprite;
} // namespace engine

struct ProgressFrame {
    engine::Sprite* back = nullptr;     // "HairColorScene/bar back.png"
    engine::ProgressBar* bar = nullptr; // its child (tag 1), 0 % to 100 %
};

class SalonFrame {
public:
    SalonFrame() = delete;

    enum class NextPictures { NextPressedNexts, NextsPressedNext };

    // "MakeupScene/bottombar.png", stretched, its lower-left corner at the window's.
    static engine::Sprite* bottomBar(engine::Node* parent, int z);
    // The bar's own point `barPoint` in the scene (for tools resting on it).
    static engine::Vec2 onBar(const engine::Node* bar, engine::Vec2 barPoint);
    // The progress bar at `placement` (its scale rule, place, z, start visibility), starting at 0 %.
    static ProgressFrame progress(engine::Node* parent, const Placement& placement);
    // A frame animation played once: each picture's rectangle of `size` at its origin (the whole
    // picture when it is that size), `perFrame` seconds each; a missing picture is left out.
    static std::shared_ptr<engine::Animate> frames(const std::vector<std::string>& pictures,
                                                   engine::Size size, float perFrame);
    // One single-touch listener on `layer` that does not swallow: `began` says whether the touch
    // is claimed; a cancelled touch is handled by `cancelled`, or like an ended one when none is given.
    using TouchBegan = std::function<bool(const engine::Touch&)>;
    using TouchStep = std::function<void(const engine::Touch&)>;
    static void listen(engine::Node* layer, TouchBegan began, TouchStep moved, TouchStep ended,
                       TouchStep cancelled = {});
    // The next button, hidden until the scene shows it, at (X(600), Y(793)) in a menu at `z`.
    static engine::ImageButton* nextButton(engine::Node* parent, std::function<void()> onPress,
                                           NextPictures pictures, int z = 10);
};
