// The bride's two hands as the mehndi and the wash show them: "MehndiScene/hand.png" (average
// rule, anchored at its bottom centre) at X(135) and X(505), each carrying a wet design layer
// (z 1) over a dry one at the hand's (160, 293). The left hand is the right one flipped, its
// layers too, so one drawing serves both and the left design is the mirror image.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

struct MehndiHand {
    static constexpr int kWetTag = 1;
    static constexpr int kDryTag = 2;

    std::shared_ptr<engine::Sprite> hand;
    engine::Sprite* wet = nullptr; // borrowed from the hand
    engine::Sprite* dry = nullptr;
};

// Adds both hands to `parent` with their bottoms at design height `y`; left hand first.
std::array<MehndiHand, 2> addMehndiHands(engine::Node* parent, float y, const std::string& wetPicture,
                                         const std::string& dryPicture);
