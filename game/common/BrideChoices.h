// The choices the ceremony hands from one scene to the next through the settings store: the
// mehndi design (written by the mehndi scene, read by the wash) and the hair colour (written by
// the hair colour scene, read by the shower). A stored number outside the designs or colours that
// exist (a damaged or foreign store) reads as the first one, with one warning, so a scene never
// asks for pictures that are not there.
#pragma once

class BrideChoices {
public:
    BrideChoices() = delete;

    static constexpr int kMehndiDesigns = 6;
    static constexpr int kHairColors = 4;

    // "Mehndi": 1..kMehndiDesigns, 1 when missing or out of range.
    static int mehndiDesign();
    static void setMehndiDesign(int design);
    // "Selected Color": 1..kHairColors, 1 when missing or out of range.
    static int hairColor();
    static void setHairColor(int color);
};
