// Haldi making: a recipe card, then yogurt, turmeric on a spoon and honey on a dipper dragged one
// after the other onto a brass bowl, and the paste stirred with a spoon until it is done; then
// the scene goes on to the spa by itself.
#pragma once

#include "engine/core/Geometry.h"
#include "game/common/ActivityScene.h"
#include "game/common/BrideFigure.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ImageButton;
class Menu;
class Node;
class ProgressBar;
class Scene;
class Sprite;
struct Touch;
} // namespace engine

class HaldiMakingScene : public ActivityScene {
public:
    // The steps of the recipe, in order.
    static constexpr int kYogurtStep = 1;
    static constexpr int kTurmericStep = 2;
    static constexpr int kHoneyStep = 3;
    static constexpr int kStirringStep = 4;
    // Counted stirring moves a mixture picture lasts.
    static constexpr int kMovesPerStage = 100;
    static constexpr int kMixtureStages = 4;
    // The sparkle of the finished mixture, in the bowl (whose layers take tags 1 to 4); it goes
    // before the bowl moves away.
    static constexpr int kSparkleTag = 10;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::HaldiMaking); }

    void initCharacter();
    void initScreen();
    void initRecipe();
    void initIngredients();
    // The ticked places the ingredients leave on the bar.
    void addRecipeTicks();
    // Ticks the places of the ingredients already in the bowl; at every step change.
    void showRecipeTicks();
    void initMixtureBowl();
    void showRecipe(engine::ImageButton* button);
    void okClicked();
    // What every drop starts with: touches off, the item let go, the next step.
    void startDrop(engine::Node* item);
    void dropYogurt();
    void dropTurmeric();
    void dropHoney();
    void showSpoon();
    void changeMixtureTexture();
    void doneMakingHaldi();
    void showNextButton();
    void nextButtonClicked();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void onTouchFinished(bool cancelled);

    // A point of the mixing bowl in the ingredients' layer, where a dropped ingredient is put.
    engine::Vec2 overBowl(float x, float y) const;
    // A used bowl or tool goes down off the screen (after 0.15, in 0.7), then `then`.
    void sinkAway(engine::Node* item, std::function<void()> then = {});
    // The next ingredient pulses and touches come back.
    void readyFor(engine::Node* next);
    // A point of the bottom bar or the mixing bowl, in the scene.
    engine::Vec2 barPoint(float x, float y) const;
    engine::Vec2 mixingBowlPoint(float x, float y) const;

    BrideFigure figure;
    int characterIndex = 1;
    struct RecipeTick {
        engine::Sprite* picture;
        int step; // shown once the recipe is past this step
    };
    std::vector<RecipeTick> recipeTicks;
    int currentStep = kYogurtStep;
    bool toolHeld = false;
    engine::Node* heldItem = nullptr;
    engine::Vec2 heldHome;
    int stirCount = 0;
    int mixtureStage = 1;
    engine::Rect stirArea;     // scene coordinates
    unsigned spoonSoundId = 0; // 0: not playing

    // Borrowed from the scene graph for the scene's lifetime.
    engine::Sprite* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::Sprite* recipeBackground = nullptr;
    engine::Sprite* recipeCard = nullptr;
    engine::Menu* okMenu = nullptr;
    engine::Sprite* helpPicture = nullptr;
    engine::Sprite* sheet = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Node* ingredientLayer = nullptr;
    engine::Sprite* yogurtBowl = nullptr;
    engine::Sprite* turmericBowl = nullptr;
    engine::Sprite* turmericSpoon = nullptr;
    engine::Sprite* honeyJar = nullptr;
    engine::Sprite* honeyDipper = nullptr;
    engine::Sprite* mixtureBowl = nullptr;
    engine::Sprite* bowlCollider = nullptr;
    engine::Sprite* yogurtLayer = nullptr;
    engine::Sprite* turmericLayer = nullptr;
    engine::Sprite* honeyLayer = nullptr;
    engine::Sprite* honeyPour = nullptr;
    engine::Sprite* mixture = nullptr;
    engine::Sprite* stirringSpoon = nullptr;
};
