/*
 * Makes each hand as a shared sprite with two picture layers on it and adds it to the caller's
 * node, handing back the pair so that the layers can be repainted or faded later.
 */
#include "game/ceremony/MehndiHands.h"

#include "engine/render/Sprite.h"
#include "game/common/Screen.h"

std::array<MehndiHand, 2> addMehndiHands(engine::Node* parent, float y, const std::string& wetPicture,
                                         const std::string& dryPicture) {
    std::array<MehndiHand, 2> hands;
    const float xs[] = {135, 505};
    for (size_t i = 0; i < hands.size(); ++i) {
        // Index 0, at x 135, is the left hand and the flipped one.
        const bool mirrored = i == 0;
        MehndiHand& made = hands[i];
        made.hand = engine::Sprite::create("MehndiScene/hand.png");
        Screen::prepare(
            made.hand.get(),
            {.scale = ScaleRule::Average, .at = design(xs[i], y), .anchor = engine::Vec2{0.5f, 0}});
        made.hand->setFlippedX(mirrored);
        made.wet = Screen::sprite(made.hand.get(), wetPicture,
                                  {.at = pixels(160, 293), .z = 1, .tag = MehndiHand::kWetTag});
        made.dry =
            Screen::sprite(made.hand.get(), dryPicture, {.at = pixels(160, 293), .tag = MehndiHand::kDryTag});
        made.wet->setFlippedX(mirrored);
        made.dry->setFlippedX(mirrored);
        // The parent and the returned array both hold the hand; wet and dry are plain pointers
        // that last no longer than it does.
        parent->addChild(made.hand);
    }
    return hands;
}
