// The mehndi design the ceremony hands from the mehndi scene to the wash through the settings
// store. A stored number outside the designs that exist (a damaged or foreign store) reads as the
// first one, with one warning, so the wash never asks for pictures that are not there. (The hair
// colour is read back the same way by the bride figure, which owns that key's pictures.)
#pragma once

class BrideChoices {
public:
    BrideChoices() = delete;

    static constexpr int kMehndiDesigns = 6;

    // "Mehndi": 1..kMehndiDesigns, 1 when missing or out of range.
    static int mehndiDesign();
    static void setMehndiDesign(int design);
};
