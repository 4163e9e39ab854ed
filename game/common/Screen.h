// The screen kit every scene is written on: one call places an element (scale rule, where, z,
// anchor, tag, start visibility), and the pieces every screen repeats have one maker each (the
// full-screen background, the banner strip, the pulsing next button). Points are design points of
// the 640 × 960 frame, converted for the window (`design(x, y)`), or a parent picture's own pixels
// used as they are (`pixels(x, y)`).
//
//     Screen::background(this, "ThaalScene/bg.png", ScaleRule::Stretch540);
//     Screen::sprite(this, "ThaalScene/title.png", {.scale = ScaleRule::Average, .at = design(320, 740)});
//
// The dialog layer and the in-game settings menu talk to the host and live beside it
// (DialogHelper::addTo, SettingsButton::addTo); timed steps are in TimedSteps.h.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ImageButton;
class ParticleSystem;
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

// The scaling rules of the design frame (MultiRes): each multiplies the node's current scale.
enum class ScaleRule { None, Stretch, Stretch540, Average, Average540, Min, Max };

// Where an element goes in its parent.
struct At {
    engine::Vec2 point;
    bool design = true; // converted with X() and Y(); false: the parent's own pixels, as they are
};
inline At design(float x, float y) {
    return {{x, y}, true};
}
inline At pixels(float x, float y) {
    return {{x, y}, false};
}

struct Placement {
    ScaleRule scale = ScaleRule::None;
    At at = pixels(0, 0);
    int z = 0;
    std::optional<engine::Vec2> anchor; // the node's own when unset
    int tag = engine::Node::kInvalidTag;
    bool visible = true;
};

struct NextButtonStyle {
    bool pulsing = true; // scale-to X(pulseFirst) in 0.2, then X(pulseSecond) in 0.2, for ever
    bool visible = false;
    int z = 0;
    // The spa, shower and hair colour scenes show "btns/nexts.png" and press to "btns/next.png".
    bool swappedPictures = false;
    float pulseFirst = 1.2f;
    float pulseSecond = 1.1f;
    bool pulseByAverage = false; // avg() instead of X() for the pulse's scales
};

class Screen {
public:
    Screen() = delete;

    static void applyScale(engine::Node* node, ScaleRule rule);
    // Shows or hides `node`; nothing for a null one (an element a stage or entry never built).
    static void setShown(engine::Node* node, bool shown);
    // The point in the parent's coordinates.
    static engine::Vec2 point(At at);

    // Scales, anchors and places `node` (and sets its tag and start visibility) without adding it
    // anywhere: for the items of a menu.
    static void prepare(engine::Node* node, const Placement& placement);
    // A button of two pictures, prepared as `placement` says, for a menu.
    static std::shared_ptr<engine::ImageButton> button(const std::string& normal, const std::string& pressed,
                                                       std::function<void(engine::ImageButton*)> onPress,
                                                       const Placement& placement);

    // Scales, anchors, places and adds `node` to `parent`; returns it, borrowed from the tree.
    template <class T>
    static T* place(engine::Node* parent, std::shared_ptr<T> node, const Placement& placement) {
        T* placed = node.get();
        placeNode(parent, std::move(node), placement);
        return placed;
    }
    static engine::Sprite* sprite(engine::Node* parent, const std::string& picture,
                                  const Placement& placement);
    // A menu of `items` placed as one element; the items keep their own places inside it.
    static engine::Menu* menu(engine::Node* parent, std::vector<std::shared_ptr<engine::MenuItem>> items,
                              const Placement& placement);

    // A particle effect that leaves the tree once it has burnt out, for effects a player can set
    // off again and again (a sparkle a choice): they must not pile up while the screen is open.
    static engine::ParticleSystem* burst(engine::Node* parent, const std::string& description,
                                         const Placement& placement, float scale = 1);

    // A full-screen picture centred on the frame at z 0.
    static engine::Sprite* background(engine::Node* parent, const std::string& picture,
                                      ScaleRule rule = ScaleRule::Stretch);
    // The "banner.png" strip at the top centre, above everything (z 1000): min rule, then the
    // window's x factor across, anchored at its top centre on the top edge.
    static engine::Sprite* banner(engine::Node* parent);
    // The next button ("btns/next.png", average) in a menu of its own at (X(600), Y(793)).
    static engine::ImageButton* nextButton(engine::Node* parent, std::function<void()> onPress,
                                           NextButtonStyle style = {});

private:
    static void placeNode(engine::Node* parent, std::shared_ptr<engine::Node> node,
                          const Placement& placement);
};
