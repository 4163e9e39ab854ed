// Every key the game keeps in the settings store, spelled exactly as stored ("Caharacter"
// included: stores written by earlier versions must keep reading), and typed accessors for the
// flow keys that tell the next scene how to start. Nothing else in the game writes a key as a
// string; the sound and music switches are read and written only through Sfx.
#pragma once

#include "game/common/SceneId.h"

#include <string>

namespace Keys {
// Flow keys.
inline constexpr const char* WasInGamePlay = "Was In GamePlay";
inline constexpr const char* InAppReview = "In App Review";
inline constexpr const char* HairColorChosen = "Hair Color Chosen";
inline constexpr const char* ShowFinalScene = "Show FinalScene";
inline constexpr const char* ShowDressup = "Show Dressup";
inline constexpr const char* Scene = "Scene";
// Switches (through Sfx).
inline constexpr const char* MfxOff = "MfxOff";
inline constexpr const char* SfxOff = "SfxOff";
// Counters.
inline constexpr const char* MMAd = "MM Ad";
inline constexpr const char* MMDialog = "MM Dialog";
inline constexpr const char* FinalAdCount = "Final Ad Count";
inline constexpr const char* RateUs = "Rate us";
// The bride and her choices.
inline constexpr const char* Character = "Caharacter";
inline constexpr const char* Mascara = "Mascara";
inline constexpr const char* SelectedColor = "Selected Color";
inline constexpr const char* Mehndi = "Mehndi";
} // namespace Keys

// The flow keys, typed, with their defaults.
class Flow {
public:
    Flow() = delete;

    static bool wasInGamePlay();
    static void setWasInGamePlay(bool value);
    static bool inAppReview();
    static void setInAppReview(bool value);
    static bool showFinalScene();
    static void setShowFinalScene(bool value);
    static bool showDressup();
    static void setShowDressup(bool value);
    // A hair colour was chosen since start-up, so "Selected Color" is this run's, not a past one's.
    static bool hairColorChosen();
    static void setHairColorChosen(bool value);
    // The last activity set up (stored by its class name, "MakeupScene", …, or "FinalScene" for
    // the studio's finale); empty before any.
    static std::string scene();
    static void setScene(SceneId activity);
    static void setSceneToFinale();
    // The studio or its finale: the screens whose settings menu offers the camera.
    static bool sceneIsStudio();
};
