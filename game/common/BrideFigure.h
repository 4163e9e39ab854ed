// The bride as every salon and ceremony activity shows her from the waist up: body, face, eyes,
// brows, hair and dress stacked in one order, with the blinking of the eyes and the two eye
// operations the scenes share (shut while a tool or effect is over the face, reopen after). One
// builder serves every activity; what a scene adds or leaves out is a FigureStyle, plain data.
//
// The face, the still eyes and the blink frames follow the stored figure like the body and the
// brows, so face and neck always share one skin. A stored figure or hair colour that has no
// pictures (a damaged store) builds figure 1 / colour 1 after one warning.
//
// Ownership: the scene graph owns every layer; the figure's pointers are borrowed for the scene's
// lifetime. The figure holds the blink cycle itself, so it can start it again after shutting.
#pragma once

#include "engine/core/Geometry.h"
#include "game/common/BrideChoices.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
class Node;
class Sprite;
} // namespace engine

// One picture a scene adds to the face, in face pixels.
struct FaceLayer {
    std::string picture;
    engine::Vec2 at;
    int z = 0;
    int opacity = 255;
    bool visible = true;
};

// What one activity does to the common figure.
struct FigureStyle {
    int faceZ = 1; // 0: the dress (added later at the same z) is drawn over the face
    bool hair = true;
    bool dress = true;
    bool closedEyes = false;
    std::vector<FaceLayer> afterBrows; // added right after the eyebrows
    std::vector<FaceLayer> afterHair;  // right after the hair
    std::vector<FaceLayer> afterBlink; // once the blink runs (after the closed eyes, if any)

    // The salon activities' figures (the spa scene adds its jewellery after the hair). The
    // ceremony scenes write theirs the same way, for example the haldi making figure:
    //     FigureStyle style;
    //     style.faceZ = 0;
    //     style.afterHair = {{"HaldiMakingScene/jewelry.png", {158, 225.5f}, 4}};
    // `hairColor` is the stored hair colour number (storedHairColor()).
    static FigureStyle spa();
    static FigureStyle plucking();
    static FigureStyle massage();
    static FigureStyle shower(int hairColor);
};

class BrideFigure {
public:
    static constexpr int kFigureCount = BrideChoices::kFigures;
    static constexpr int kHairColorCount = 4;
    static constexpr float kBlinkDelay = 2.0f;
    static constexpr float kBlinkFrameTime = 0.1f;

    // The stored figure ("Caharacter", 1 when none), or 1 with one warning when it has no pictures.
    static int storedFigure();
    // The stored hair colour ("Selected Color", 1 when none), likewise checked against 1..4.
    static int storedHairColor();
    // The dye paste of hair colour `hairColor` over the hair (at (167.5, 40) on the face): what the
    // hair colour scene paints on and the shower starts from.
    static std::string dyePaste(int hairColor);

    // Builds the figure into `scene` (the body at z 1) and starts the blink.
    static BrideFigure build(engine::Node* scene, const FigureStyle& style);

    // Stops the blink, shows the open picture under the closed eyes and shows the closed eyes.
    void shutEyes();
    // Only when the eyes are shut: the blink starts again from its wait. The closed eyes are
    // hidden in every case, so a second reopen changes nothing.
    void reopenEyes();
    bool eyesShut() const;

    int characterIndex = 1;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* blinkingEyes = nullptr;
    engine::Sprite* closedEyes = nullptr; // only in the styles that have them
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* hair = nullptr;  // null when the style leaves it out
    engine::Sprite* dress = nullptr; // likewise
    // The style's own layers, in the order the style lists them.
    std::vector<engine::Sprite*> afterBrows, afterHair, afterBlink;
    std::shared_ptr<engine::Action> blinkCycle;
};
