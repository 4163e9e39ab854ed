// The brow and skin clean-up: tweezers pluck eight stray hairs off the bride's brows and a popper
// pops three pimples (put on three of seven cheek and chin spots at random, a spot possibly
// twice). Once no hair and no pimple is left the next button shows, and it goes on to the
// massage through the loading scene.
#pragma once

#include "engine/core/Geometry.h"
#include "game/common/ActivityScene.h"
#include "game/common/BrideFigure.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Action;
class ImageButton;
class Scene;
class Sprite;
struct Touch;
} // namespace engine

class PluckingScene : public ActivityScene {
public:
    static constexpr int kTweezersTag = 1;
    static constexpr int kPopperTag = 2;
    static constexpr int kPimpleCount = 3;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::Plucking); }

    void initCharacter();
    void initScreen();
    void initItems();
    void addEyebrows();
    void addPimples();
    void loadAllSounds();
    void popPimple(engine::Sprite* pimple);
    void showNextButton();
    void nextButtonClicked();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    BrideFigure figure;
    engine::Sprite* tweezers = nullptr;
    std::shared_ptr<engine::Action> pluckClick;
    engine::Sprite* popper = nullptr;
    engine::Sprite* removerRect = nullptr;
    // Still in place, in creation order; the lists keep their sprites alive until removed.
    std::vector<std::shared_ptr<engine::Sprite>> hairs;
    std::vector<std::shared_ptr<engine::Sprite>> pimples;
    std::vector<engine::Vec2> pimpleSpots;
    bool toolHeld = false;
    engine::Sprite* heldTool = nullptr;
    engine::Vec2 homePosition;
    engine::ImageButton* nextButton = nullptr;

private:
    void pluckHair(size_t index);
    void checkDone();
};
