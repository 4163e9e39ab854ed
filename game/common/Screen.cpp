/*
 * Builds and places the elements that scenes share. Most calls come down to prepare(), which
 * applies scale, anchor, position, visibility and tag, followed by adding the node to its parent
 * at the placement's z. Ownership passes to the tree on the way, and callers get back a borrowed
 * pointer. Scale rules multiply what the node already has, so any scale of its own must be set
 * before it is placed.
 */
#include "game/common/Screen.h"

#include "engine/actions/Action.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/MultiRes.h"

void Screen::applyScale(engine::Node* node, ScaleRule rule) {
    // Has no default case, so a compiler can warn when a new rule is not handled here.
    switch (rule) {
    case ScaleRule::None:
        break;
    case ScaleRule::Stretch:
        MultiRes::doMultiResStretch(node);
        break;
    case ScaleRule::Stretch540:
        MultiRes::doMultiResStretch540(node);
        break;
    case ScaleRule::Average:
        MultiRes::doMultiResAverage(node);
        break;
    case ScaleRule::Average540:
        MultiRes::doMultiResAverage540(node);
        break;
    case ScaleRule::Min:
        MultiRes::doMultiResMin(node);
        break;
    case ScaleRule::Max:
        MultiRes::doMultiResMax(node);
        break;
    }
}

engine::Vec2 Screen::point(At at) {
    if (!at.design) {
        return at.point;
    }
    // On a 1080 × 1920 window design(600, 793) becomes (1012.5, 1586), while pixels(600, 793)
    // stays as it is.
    return {MultiRes::getMultiResX(at.point.x), MultiRes::getMultiResY(at.point.y)};
}

void Screen::prepare(engine::Node* node, const Placement& placement) {
    applyScale(node, placement.scale);
    if (placement.anchor) {
        node->setAnchorPoint(*placement.anchor);
    }
    node->setPosition(point(placement.at));
    // Visibility is only ever taken away here: a node hidden beforehand stays hidden even when the
    // placement says visible.
    if (!placement.visible) {
        node->setVisible(false);
    }
    if (placement.tag != engine::Node::kInvalidTag) {
        node->setTag(placement.tag);
    }
}

std::shared_ptr<engine::ImageButton> Screen::button(const std::string& normal, const std::string& pressed,
                                                    std::function<void(engine::ImageButton*)> onPress,
                                                    const Placement& placement) {
    auto button = engine::ImageButton::create(normal, pressed, std::move(onPress));
    prepare(button.get(), placement);
    return button;
}

void Screen::placeNode(engine::Node* parent, std::shared_ptr<engine::Node> node, const Placement& placement) {
    prepare(node.get(), placement);
    parent->addChild(std::move(node), placement.z);
}

engine::Sprite* Screen::sprite(engine::Node* parent, const std::string& picture, const Placement& placement) {
    return place(parent, engine::Sprite::create(picture), placement);
}

engine::Menu* Screen::menu(engine::Node* parent, std::vector<std::shared_ptr<engine::MenuItem>> items,
                           const Placement& placement) {
    return place(parent, engine::Menu::create(std::move(items)), placement);
}

engine::ParticleSystem* Screen::burst(engine::Node* parent, const std::string& description,
                                      const Placement& placement, float scale) {
    auto effect = engine::ParticleSystem::create(description);
    // The effect removes itself when it finishes, so a caller must not hold on to the returned
    // pointer beyond that.
    effect->setAutoRemoveOnFinish(true);
    if (scale != 1) {
        // Set before place(), whose rule then multiplies it: 0.5 under an average factor of
        // 1.84375 ends at 0.921875. Set afterwards, it would wipe out the rule.
        effect->setScale(scale);
    }
    return place(parent, std::move(effect), placement);
}

engine::Sprite* Screen::background(engine::Node* parent, const std::string& picture, ScaleRule rule) {
    // The centre is converted with the 640 base whatever the rule is, so it lands on the middle of
    // the window under the 540 rules as well.
    return sprite(parent, picture, {.scale = rule, .at = design(320, 480)});
}

engine::Sprite* Screen::banner(engine::Node* parent) {
    auto banner = engine::Sprite::create("banner.png");
    MultiRes::doMultiResMin(banner.get());
    // Must follow the min rule, which sets both axes. With factors 2 across and 1 down, the min
    // rule gives 1 and this line widens x alone to 2; in the other order the min rule would bring
    // x back to 1.
    banner->setScaleX(MultiRes::getMultiResX(1));
    banner->setAnchorPoint({0.5f, 1.0f});
    banner->setPosition(MultiRes::getMultiResStretch(320, 960));
    return parent->add(std::move(banner), 1000);
}

engine::ImageButton* Screen::nextButton(engine::Node* parent, std::function<void()> onPress,
                                        NextButtonStyle style) {
    const char* normal = style.swappedPictures ? "btns/nexts.png" : "btns/next.png";
    const char* pressed = style.swappedPictures ? "btns/next.png" : "btns/nexts.png";
    // The Screen:: prefix is needed because the new local variable hides the method of the same
    // name.
    auto button = Screen::button(normal, pressed,
                                 [onPress = std::move(onPress)](engine::ImageButton*) {
                                     // Calling an empty std::function throws, so a button made
                                     // without an action just ignores the press.
                                     if (onPress) {
                                         onPress();
                                     }
                                 },
                                 {.scale = ScaleRule::Average});
    if (style.pulsing) {
        auto scaled = [&style](float v) {
            return style.pulseByAverage ? MultiRes::getMultiResAvg(v) : MultiRes::getMultiResX(v);
        };
        // ScaleTo goes to absolute scales, so the pulse replaces the average scale set above. With
        // factors 1.6875 and 2 the button starts at 1.84375, then swings between 2.025 and 1.85625
        // at the default pulse values.
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.2, scaled(style.pulseFirst)),
                                     engine::ScaleTo::create(0.2, scaled(style.pulseSecond)))));
    }
    // Hides the button and not its menu, so the returned pointer is all a caller needs to reveal
    // it later with setShown().
    button->setVisible(style.visible);
    engine::ImageButton* next = button.get();
    menu(parent, {button}, {.at = design(600, 793), .z = style.z});
    return next;
}

void Screen::setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}
