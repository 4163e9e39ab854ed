// The skin care: the bride starts dull, with eye bags and freckles. The eye gel goes on under
// her eyes and, over a ten-second countdown, gel and eye bags fade; then four serums wake up, a
// dropper puts the chosen one on her face and the player rubs it in until the drop, the dullness
// and the freckles are gone. The first serum rubbed in shows the next button, which goes on to
// the haldi making through the loading scene; more serums may follow.
#pragma once

#include "game/common/ActivityScene.h"
#include "game/common/BrideFigure.h"

#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Label;
class Menu;
class ProgressBar;
class Scene;
class Sprite;
struct Touch;
} // namespace engine

class MassageScene : public ActivityScene {
public:
    static constexpr int kSerumCount = 4;
    static constexpr int kCountdownSeconds = 10;
    static constexpr double kSerumsAwakeAt = 10.5;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::Massage); }

    void initCharacter();
    void initScreen();
    void initItems();
    void loadAllSounds();
    void eyegelClicked();
    void startCount(float elapsed);
    void enableSerums();
    void serumClicked(engine::ImageButton* button);
    void showHelp();
    void doneApplyingSerum();
    void showNextButton();
    void nextButtonClicked();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    BrideFigure figure;
    engine::Sprite* dullness = nullptr;
    engine::Sprite* eyeBags = nullptr;
    engine::Sprite* freckles = nullptr;
    engine::ImageButton* eyeGelButton = nullptr;
    engine::Sprite* gelOnEyes = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Menu* serumMenu = nullptr;
    engine::Sprite* dropper = nullptr;
    engine::Sprite* serumOnFace = nullptr;
    engine::Sprite* helpHand = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::ImageButton* nextButton = nullptr;
    bool serumApplied = false;
    bool completedOnce = false;
    int scrubSoundId = -1;
    float rubStep = 0.01f;
    float serumScale = 1; // the bottles' size at rest, where their bounce starts and ends

private:
    engine::Vec2 facePointInScene(engine::Vec2 facePoint) const;
    void stopScrubSound();
};
