// The stages of the makeup studio, one scene throughout: makeup (the tool pages and the side
// bar), dress-up (the full figure and the dress-up layer), the car decoration and the finale. One
// table says what each stage shows and hides; this class runs the changes between them (each
// behind a black cover, the car and the finale after a loading screen of the studio's own), the
// entry by the flow keys, the review request of the first dress-up, and the settings menu's
// camera, which photographs the stage.
//
// Next in makeup (and page 9) goes to dress-up, next in dress-up to the car, the car's own next to
// the finale; back returns from dress-up to makeup on page 8.
//
// Borrows the studio it is a member of; the stage state it keeps is the studio's own
// (`inDressup`, `enteredBefore`). Main thread only.
#pragma once

namespace engine {
class Sprite;
class Value;
} // namespace engine

class MakeupScene;

enum class StudioStage { Makeup, Dressup, Car, Finale };

class StudioStages {
public:
    explicit StudioStages(MakeupScene& studio) : studio(studio) {}
    StudioStages(const StudioStages&) = delete;
    StudioStages& operator=(const StudioStages&) = delete;

    // Shows and hides the studio's elements as `stage` has them; what a stage does not name
    // stays as it is.
    void show(StudioStage stage);

    // The entry, once the transition into the studio has finished: straight into dress-up or
    // the finale when the flow keys say so, else makeup (the pages slide in on the first entry).
    void enter();

    void nextButtonClicked();
    void backButtonClicked();
    void setUpDressupScene();
    void hideDressupScene();
    void showCarScene();
    void showLoading();
    void showFinalScreen();
    void setUpFinalScene();
    void playSoundEffect();
    void showReviewDialog();
    void reviewDialogStatus(const engine::Value& value);
    void cameraButtonClicked();

private:
    engine::Sprite* addCover(int z);
    void decodeAhead(StudioStage stage);
    void coverWhileLoading();
    void placeFaceOnFullBody(float x, float y);
    void placeFaceOnHalfBody();
    void putDefaultMakeup();

    MakeupScene& studio;
};
