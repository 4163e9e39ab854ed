// The haldi making scene: nothing to drag before the recipe's OK and half a second, the honey jar
// handing over its dipper, an ingredient released short of the bowl going home, the stirring band
// and area, the mixture pictures at counted moves 101, 201 and 301, the finished mixture's sparkle
// gone with the bowl, and the spa about a second after the bowl has settled on the bar.
#include "game/ceremony/HaldiMakingScene.h"

#include "CeremonyTest.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/MultiRes.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

using engine::Director;
using engine::Vec2;

namespace {

// The recipe button: the one item of the scene's menu that shows the bowl.
engine::ImageButton* recipeButton(HaldiMakingScene& layer) {
    // Looks at the scene's direct children and goes by the picture, since the button has no member
    // to reach it through here. The result is null when no item matches, or when the matching item
    // is not an ImageButton, so a caller should check it before use.
    for (const auto& child : layer.getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
            for (engine::MenuItem* item : menu->items()) {
                if (item->picturePath() == "HaldiMakingScene/bowl.png") {
                    return dynamic_cast<engine::ImageButton*>(item);
                }
            }
        }
    }
    return nullptr;
}

// The sparks alive in the bowl's particle effects.
size_t sparksIn(const engine::Node& bowl) {
    // Adds up the effects that are direct children of the bowl; an effect nested deeper would not
    // be counted. A bowl without effects gives 0, the same as one whose effects have no live
    // particles.
    size_t sparks = 0;
    for (const auto& child : bowl.getChildren()) {
        if (const auto* effect = dynamic_cast<const engine::ParticleSystem*>(child.get())) {
            sparks += effect->particleCount();
        }
    }
    return sparks;
}

} // namespace

// Holds the running layer and the steps the tests share. A test calls open() first, because the
// helpers that drive the scene read `layer` without checking it.
class HaldiMakingSceneTest : public SceneTest {
protected:
    HaldiMakingScene* open() {
        Director::get().replaceScene(HaldiMakingScene::scene());
        layer = test::runningLayer<HaldiMakingScene>();
        return layer;
    }
    // Leaves the scene just after the OK tap, when ingredients still refuse to be picked; callers
    // run another 0.6 seconds before dragging. A failed ASSERT here returns from this helper only,
    // and the test itself carries on.
    void openRecipeAndOk() {
        engine::ImageButton* button = recipeButton(*layer);
        ASSERT_NE(button, nullptr);
        tap(button);
        run(0.3);
        engine::MenuItem* ok = layer->okMenu->items().front();
        tap(ok);
    }
    // Drags `item` from its middle onto the bowl, a few moves, and lets go.
    void dropOnBowl(engine::Node* item) {
        touches().touchBegan(test::middleOf(item));
        // Both middles are read after the touch has begun, so if the pick-up shifts the item, the
        // path starts from where it then is.
        const Vec2 target = test::middleOf(layer->bowlCollider);
        const Vec2 from = test::middleOf(item);
        // The float divisor matters: with whole numbers i / 10 would stay 0 until the last move.
        // Going from x 100 to x 300, the moves land on 120, 140 and so on, and the tenth is the
        // target itself.
        for (int i = 1; i <= 10; ++i) {
            touches().touchMoved(from + (target - from) * (i / 10.0f));
        }
        touches().touchEnded(target);
    }
    // From the start to the stirring spoon in the bowl, through every drop.
    void toStirring() {
        openRecipeAndOk();
        // Each wait in this sequence outlasts what the step before it started: 0.6 for the half
        // second after OK, then 2.2, 1.7 and 4.5 for yogurt, turmeric and honey. If an animation
        // grows longer, its wait must grow too, or the next drop falls while touches are off.
        run(0.6);
        dropOnBowl(layer->yogurtBowl);
        run(2.2);
        dropOnBowl(layer->turmericSpoon);
        run(1.7);
        dropOnBowl(layer->honeyDipper);
        run(4.5);
        ASSERT_EQ(layer->currentStep, HaldiMakingScene::kStirringStep);
        // The step alone proves little, as it already reads stirring when the honey is dropped;
        // touches being back on shows that the pouring is over.
        ASSERT_TRUE(layer->touchEnabled());
    }
    static engine::EventDispatcher& touches() { return Director::get().dispatcher(); }

    HaldiMakingScene* layer = nullptr;
};

TEST_F(HaldiMakingSceneTest, NothingCanBeDraggedUntilOkAndHalfASecond) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(engine::SettingsStore::shared().getString("Scene"), "HaldiMakingScene");
    const Vec2 yogurt = test::middleOf(layer->yogurtBowl);
    touches().touchBegan(yogurt);
    // The touch lands on the yogurt itself, so it is the missing OK that refuses it and not a
    // miss.
    EXPECT_FALSE(layer->toolHeld);
    touches().touchEnded(yogurt);

    tap(recipeButton(*layer));
    EXPECT_TRUE(layer->recipeBackground->isVisible());
    EXPECT_TRUE(layer->recipeCard->isVisible());
    EXPECT_FALSE(recipeButton(*layer)->isVisible());
    run(0.3);
    tap(layer->okMenu->items().front());
    EXPECT_FALSE(layer->recipeCard->isVisible());
    EXPECT_TRUE(layer->mixtureBowl->isVisible());
    // Brackets the half second: 0.45 after OK is still refused, and 0.1 more makes 0.55, which is
    // accepted. The refused touch is ended in between so that the second try is a fresh one.
    run(0.45);
    touches().touchBegan(test::middleOf(layer->yogurtBowl));
    EXPECT_FALSE(layer->toolHeld);
    touches().touchEnded({0, 0});
    run(0.1);
    touches().touchBegan(test::middleOf(layer->yogurtBowl));
    EXPECT_TRUE(layer->toolHeld);
    EXPECT_EQ(layer->heldItem, layer->yogurtBowl);
    EXPECT_TRUE(layer->helpPicture->isVisible());
}

TEST_F(HaldiMakingSceneTest, AReleasedIngredientGoesHomeAndOnlyTheCurrentOneCanBePicked) {
    ASSERT_NE(open(), nullptr);
    openRecipeAndOk();
    run(0.6);
    // The shadow is the child with tag 2. It shows while the bowl rests, hides while the bowl is
    // held and comes back with it.
    engine::Node* shadow = layer->yogurtBowl->getChildByTag(2);
    const Vec2 home = layer->yogurtBowl->getPosition();
    touches().touchBegan(test::middleOf(layer->yogurtBowl));
    EXPECT_FALSE(shadow->isVisible());
    touches().touchMoved({200, 200});
    EXPECT_NE(layer->yogurtBowl->getPosition(), home);
    touches().touchEnded({200, 200});
    // No time runs between the release and this check, so the way home is a jump within
    // touchEnded, not an animation.
    EXPECT_EQ(layer->yogurtBowl->getPosition(), home);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_FALSE(layer->toolHeld);
    EXPECT_EQ(layer->currentStep, HaldiMakingScene::kYogurtStep);

    // The turmeric spoon and the honey wait their turn: claimed, nothing picked.
    touches().touchBegan(test::middleOf(layer->turmericSpoon));
    EXPECT_FALSE(layer->toolHeld);
    touches().touchEnded({0, 0});
    touches().touchBegan(test::middleOf(layer->honeyJar));
    EXPECT_FALSE(layer->toolHeld);
    touches().touchEnded({0, 0});
}

TEST_F(HaldiMakingSceneTest, TheIngredientsGoInInTurnAndTheHoneyJarHandsOverItsDipper) {
    ASSERT_NE(open(), nullptr);
    openRecipeAndOk();
    run(0.6);
    dropOnBowl(layer->yogurtBowl);
    EXPECT_EQ(layer->currentStep, HaldiMakingScene::kTurmericStep);
    // The step moves on at the moment of the drop, while touches stay off until the yogurt is in.
    // Code that asks only for the step would act too early.
    EXPECT_FALSE(layer->touchEnabled());
    run(2.2);
    EXPECT_FLOAT_EQ(layer->yogurtLayer->getScale(), 1);
    EXPECT_EQ(effects("mfx/yogurt.mp3"), 1u);
    ASSERT_TRUE(layer->touchEnabled());
    dropOnBowl(layer->turmericSpoon);
    run(1.7);
    EXPECT_EQ(layer->turmericLayer->getOpacity(), 255);
    EXPECT_EQ(layer->currentStep, HaldiMakingScene::kHoneyStep);
    ASSERT_TRUE(layer->touchEnabled());

    // The jar's body, away from the dipper that stands out of it.
    const engine::Rect jar = layer->honeyJar->getBoundingBox();
    // The bounding box is in the coordinates of the jar's parent, hence the conversion through the
    // parent and not through the jar. Ten units above the bottom edge keeps the point low on the
    // body.
    touches().touchBegan(layer->honeyJar->getParent()->convertToWorldSpace({jar.midX(), jar.minY() + 10}));
    EXPECT_EQ(layer->heldItem, layer->honeyDipper);
    touches().touchEnded({0, 0});
    dropOnBowl(layer->honeyDipper);
    EXPECT_EQ(layer->currentStep, HaldiMakingScene::kStirringStep); // already, with touches off
    EXPECT_FALSE(layer->touchEnabled());
    // Catches the pour midway, on its third picture; 3.1 more seconds bring the total to 4.6, when
    // touches must be back.
    run(1.5);
    EXPECT_EQ(layer->honeyPour->picturePath(), "HaldiMakingScene/Honey/Pouring/3.png");
    run(3.1);
    EXPECT_TRUE(layer->touchEnabled());
    EXPECT_EQ(layer->stirringSpoon->picturePath(), "HaldiMakingScene/spoon2.png");
    EXPECT_EQ(layer->helpPicture->picturePath(), "HaldiMakingScene/help2.png");
}

TEST_F(HaldiMakingSceneTest, StirringCountsOnlyInTheBandAndKeepsTheSpoonInItsArea) {
    ASSERT_NE(open(), nullptr);
    toStirring();
    touches().touchBegan(test::middleOf(layer->stirringSpoon));
    ASSERT_TRUE(layer->toolHeld);
    const float bowlY = layer->mixtureBowl->getPositionY();
    const float band = MultiRes::getMultiResAvg(200);
    const Vec2 before = layer->stirringSpoon->getPosition();
    // The band's edges are outside it: exactly one band above or below the bowl's height counts
    // nothing and leaves the spoon where it was.
    touches().touchMoved({300, bowlY + band});
    touches().touchMoved({300, bowlY - band});
    EXPECT_EQ(layer->stirCount, 0);
    EXPECT_EQ(layer->stirringSpoon->getPosition(), before);
    // One unit inside either edge is enough, and x plays no part in counting: 0 and 640 count too.
    // The spoon does not simply follow the finger there, but must stay within stirArea.
    for (const Vec2 p : {Vec2(0, bowlY), Vec2(640, bowlY + band - 1), Vec2(320, bowlY - band + 1)}) {
        touches().touchMoved(p);
        const Vec2 at = layer->stirringSpoon->getPosition();
        EXPECT_TRUE(layer->stirArea.containsPoint(at)) << at.x << ", " << at.y;
    }
    EXPECT_EQ(layer->stirCount, 3);
    touches().touchEnded({0, 0});
    EXPECT_FALSE(layer->toolHeld);
}

TEST_F(HaldiMakingSceneTest, TheMixtureChangesAtMoves101And201And301AndTheSpaFollows) {
    standIn("SpaScene");
    ASSERT_NE(open(), nullptr);
    toStirring();
    touches().touchBegan(test::middleOf(layer->stirringSpoon));
    const Vec2 in = test::middleOf(layer->mixtureBowl);
    std::vector<int> changedAt;
    std::string shown = layer->mixture->picturePath();
    // The x offset cycles through 0 to 6, so consecutive moves differ, while y stays at the bowl's
    // middle, inside the band. Each of these moves should therefore count once.
    for (int move = 1; move <= 301; ++move) {
        touches().touchMoved({in.x + float(move % 7), in.y});
        // Only a change from the last picture seen is noted, with the number of the move that
        // caused it. The picture turns on the move after each full hundred, so 100 moves still
        // show the first one.
        if (layer->mixture->picturePath() != shown) {
            shown = layer->mixture->picturePath();
            changedAt.push_back(move);
        }
    }
    EXPECT_EQ(changedAt, (std::vector<int>{101, 201, 301}));
    EXPECT_EQ(shown, "HaldiMakingScene/Mixture/4.png");
    EXPECT_FALSE(layer->touchEnabled());
    EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
    touches().touchEnded({0, 0});

    // Empties both records, so the counts below cover only what follows the last stir and the
    // completion sound is left out.
    changes.clear();
    audio->clearEntries();
    run(0.1);
    EXPECT_GT(sparksIn(*layer->mixtureBowl), 0u);
    run(1.4 + 0.05); // done: the sparkle goes before the bowl moves
    EXPECT_EQ(sparksIn(*layer->mixtureBowl), 0u);
    run(0.45); // the bowl down on the bar
    EXPECT_FALSE(layer->recipeBackground->isVisible());
    EXPECT_EQ(layer->mixtureBowl->getPosition(), layer->barPoint(328, 95));
    EXPECT_TRUE(changes.empty());
    // Counted from the clearing: 1.55 seconds to the sparkle's end, 2.0 to the bowl on the bar,
    // 3.05 to the one scene change. The empty list just above shows that the change waits for the
    // bowl.
    run(1.05);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "SpaScene");
    EXPECT_EQ(changes[0].transition, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
    EXPECT_EQ(effects("mfx/btn.mp3"), 1u);
}

TEST_F(HaldiMakingSceneTest, EachIngredientLeavesItsPlaceOnTheBarTickedAsItGoesIn) {
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(layer->recipeTicks.size(), 3u);
    // Takes the three visibilities in recipeTicks order, which the loop over homes ties to yogurt,
    // turmeric and honey.
    const auto shown = [this] {
        std::vector<bool> out;
        for (const auto& tick : layer->recipeTicks) {
            out.push_back(tick.picture->isVisible());
        }
        return out;
    };
    run(0.1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // Each tick stands where its ingredient rests, behind it.
    const engine::Node* homes[] = {layer->yogurtBowl, layer->turmericBowl, layer->honeyJar};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(layer->recipeTicks[i].picture->getPositionX(), homes[i]->getPositionX(), 1) << i;
        // Comparing z orders says which is drawn behind only between children of one parent, which
        // is why the parents are compared as well.
        EXPECT_LT(layer->recipeTicks[i].picture->getLocalZOrder(), homes[i]->getLocalZOrder()) << i;
        EXPECT_EQ(layer->recipeTicks[i].picture->getParent(), homes[i]->getParent()) << i;
    }
    openRecipeAndOk();
    run(0.6);
    dropOnBowl(layer->yogurtBowl);
    // The tick is due within a tenth of a second of the drop, well before the ingredient has
    // finished going in. The longer run after each check completes the usual wait, as in 0.1 + 2.1
    // = 2.2 for the yogurt.
    run(0.1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    run(2.1);
    dropOnBowl(layer->turmericSpoon);
    run(0.1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    run(1.6);
    dropOnBowl(layer->honeyDipper);
    run(0.1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    run(4.4);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})); // and they stay through the stirring
}
