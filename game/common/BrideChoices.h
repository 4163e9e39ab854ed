// The bride's choices the scenes hand on to each other through the settings store: her figure,
// the mascara colour and the mehndi design. A stored number outside what exists (a damaged or
// foreign store: 0, negative, too large, a text) reads as the first one, with one warning, so no
// scene asks for pictures that are not there. Every scene reads these through here.
#pragma once

class BrideChoices {
public:
    BrideChoices() = delete;

    static constexpr int kFigures = 3;
    static constexpr int kMascaraColours = 6;
    static constexpr int kMehndiDesigns = 6;

    // "Caharacter": 1..kFigures.
    static int figure();
    // "Mascara": 1..kMascaraColours.
    static int mascaraColour();
    // "Mehndi": 1..kMehndiDesigns.
    static int mehndiDesign();
    static void setMehndiDesign(int design);

    // The number stored under `key` when it is 1..count, else 1 after one warning naming the key,
    // the value and what it counts (`what`, e.g. "figures"). Missing reads as 1 without a word.
    static int checked(const char* key, int count, const char* what);
};
