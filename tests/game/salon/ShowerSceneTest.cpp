// The shower scene: its eight steps in order with their thresholds (wet above 244, 111 bubbles,
// rinsed down to at most one, half dry at 120, dry below 11), bubbles on the hair only, the hand
// bobbing from its start, the rinse's bar filling from empty, where the dryer is let go, and that
// a tool riding away after its step cannot do that step again or skip the next.
#include "game/salon/ShowerScene.h"

#include "SalonPlay.h"
#include "SalonSceneTest.h"
#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "game/common/MultiRes.h"

#include <functional>
#include <string>

using engine::Vec2;

namespace {

class ShowerSceneTest : public SalonSceneTest {
protected:
    void openShower() {
        layer = open<ShowerScene>();
        ASSERT_NE(layer, nullptr);
        run(1.2); // the shower head slides in
    }
    Vec2 world(const engine::Node* node) const { return salon_play::world(node); }
    size_t bubbles() const { return layer->bubbleHolder->getChildrenCount(); }

    // The held shower head moved until the hair is wet; each move ends the step exactly when the
    // wetness it found was above 244.
    void wet() {
        salon_play::wet(*layer, [this](int before) {
            EXPECT_EQ(layer->hairWet, before > 244) << "a move found " << before;
        });
    }
    void pour(engine::Sprite* bottle) {
        down(world(bottle));
        move({world(bottle).x, 780});
        EXPECT_FALSE(layer->touchEnabled()) << "pouring";
        up({world(bottle).x, 780});
        run(2.8); // the pour, then the hand
        EXPECT_TRUE(layer->hand->isVisible());
        EXPECT_TRUE(layer->touchEnabled());
    }
    void lather() { salon_play::lather(*layer); }
    void rinse(size_t keep) { salon_play::rinse(*layer, keep); }

    ShowerScene* layer = nullptr;
};

TEST_F(ShowerSceneTest, TheEightStepsComeInOrderWithTheirThresholds) {
    openShower();
    EXPECT_EQ(layer->colorLayer->getOpacity(), 255);
    {
        SCOPED_TRACE("1 wetting");
        wet();
        EXPECT_EQ(layer->wetHair->getOpacity(), 255);
        EXPECT_EQ(layer->colorLayer->getOpacity(), 0) << "the paste is cleared at once";
        EXPECT_FLOAT_EQ(layer->progressBar->getPercentage(), 0);
        EXPECT_TRUE(layer->figure.closedEyes && !layer->figure.closedEyes->isVisible()) << "eyes open again";
        run(2.2);
    }
    {
        SCOPED_TRACE("2, 3 shampoo");
        EXPECT_EQ(world(layer->shampooBottle), (Vec2{440, 165}));
        // let go below the pouring height: it goes back and can be taken again
        down(world(layer->shampooBottle));
        move({440, 400});
        up({440, 400});
        run(0.2);
        EXPECT_EQ(world(layer->shampooBottle), (Vec2{440, 165}));
        pour(layer->shampooBottle);
        EXPECT_EQ(layer->shampooFoam->getOpacity(), 255);
    }
    {
        SCOPED_TRACE("4 lathering shampoo");
        down({300, 700});
        size_t added = 0;
        for (int i = 0; i < 2000 && layer->hand->isVisible(); ++i) {
            const size_t before = bubbles();
            move({150.0f + float(i % 200), 730});
            if (bubbles() > before) {
                ++added;
                if (bubbles() < 111) {
                    EXPECT_NEAR(layer->progressBar->getPercentage(), float(bubbles()) / 1.1f, 1e-3);
                }
            }
        }
        up({300, 700});
        EXPECT_EQ(bubbles(), 111u) << "the 111th bubble ends the lather";
        EXPECT_FALSE(layer->hand->isVisible());
        EXPECT_FLOAT_EQ(layer->progressBar->getPercentage(), 0) << "the rinse starts from an empty bar";
        run(1.2);
        EXPECT_EQ(world(layer->showerHead), (Vec2{520, 705}));
    }
    {
        SCOPED_TRACE("5 rinsing shampoo");
        // two bubbles on the shoulder, away from the rinse of the others
        layer->bubbleHolder->getChildren()[0]->setPosition(300, -250);
        layer->bubbleHolder->getChildren()[1]->setPosition(300, -250);
        rinse(2);
        EXPECT_FALSE(layer->conditionerPhase) << "two bubbles left";
        EXPECT_NEAR(layer->progressBar->getPercentage(), (111 - 2) * 100.0f / 110, 1e-3);
        rinse(1);
        EXPECT_TRUE(layer->conditionerPhase) << "at most one left";
        run(0.3);
        EXPECT_EQ(bubbles(), 0u) << "the step removes the last bubble itself";
        EXPECT_EQ(layer->shampooFoam->getOpacity(), 0);
        run(2.8);
        EXPECT_EQ(world(layer->conditionerBottle), (Vec2{440, 165}));
    }
    {
        SCOPED_TRACE("6, 7, 8 conditioner");
        pour(layer->conditionerBottle);
        lather();
        EXPECT_EQ(bubbles(), 111u);
        run(1.2);
        rinse(1);
        run(3);
        EXPECT_EQ(world(layer->dryer), (Vec2{440, 150}));
        EXPECT_EQ(bubbles(), 0u);
    }
    {
        SCOPED_TRACE("9 drying");
        down(world(layer->dryer));
        int moves = 0;
        bool swapped = false;
        while (layer->progressBack->isVisible() && moves < 1000) {
            const int before = layer->wetHair->getOpacity();
            move({300, 650});
            ++moves;
            if (!swapped && layer->halfDry) {
                swapped = true;
                // the first move whose new wetness falls to 120 or below
                EXPECT_GE(before, 120);
                EXPECT_LE(layer->wetHair->getOpacity(), 120);
                EXPECT_EQ(layer->dryHair->getNumberOfRunningActions(), 1u);
                EXPECT_EQ(layer->startHair->getNumberOfRunningActions(), 1u);
            }
            if (!layer->progressBack->isVisible()) {
                EXPECT_LT(before, 11) << "dry below 11";
            }
        }
        up({300, 650});
        EXPECT_TRUE(swapped);
        EXPECT_FALSE(layer->touchEnabled()) << "touch off for good";
    }
    {
        SCOPED_TRACE("10 final hair");
        EXPECT_FALSE(layer->nextButton->isVisible());
        run(1.5 + 1 + 0.1);
        EXPECT_EQ(effects("mfx/completion.mp3"), 1u);
        EXPECT_FALSE(layer->nextButton->isVisible());
        run(2);
        EXPECT_TRUE(layer->nextButton->isVisible());
        EXPECT_EQ(layer->finalHair->getOpacity(), 255);
        EXPECT_EQ(layer->dryHair->getOpacity(), 0);
        EXPECT_EQ(layer->wetHair->getOpacity(), 0) << "no wet gloss left over the finished hair";
    }
    expectNextLeadsTo(layer->nextButton, 3, "MakeupScene");
}

TEST_F(ShowerSceneTest, LatheringCountsOnlyMovesOverTheHairAboveTheBar) {
    openShower();
    wet();
    run(2.2);
    pour(layer->shampooBottle);
    down({300, 700});
    for (int i = 0; i < 40; ++i) {
        move({300, 30}); // over the hair's box but down on the bar
    }
    for (int i = 0; i < 40; ++i) {
        move({620, 700}); // above the bar but beside the hair
    }
    EXPECT_EQ(bubbles(), 0u);
    move({300, 700}); // the fifth and later moves may add one
    EXPECT_EQ(bubbles(), 1u);
    up({300, 700});
}

// Bubbles land on the hair only, never on the face the hair picture's box also holds.
TEST_F(ShowerSceneTest, BubblesLandOnTheHairNotOnTheFace) {
    openShower();
    wet();
    run(2.2);
    pour(layer->shampooBottle);
    struct Case {
        const char* where;
        Vec2 facePoint;
        bool bubble;
    };
    for (const Case& c :
         {Case{"an eye", {93, 201}, false}, Case{"the other eye", {216, 201}, false},
          Case{"the mouth", {153, 75}, false}, Case{"the forehead", {156, 290}, false},
          Case{"the crown", {156, 370}, true}, Case{"the hair beside the cheek", {0, 120}, true}}) {
        const Vec2 at = layer->figure.face->convertToWorldSpace(c.facePoint);
        const size_t before = bubbles();
        down(at);
        for (int i = 0; i < 5; ++i) { // the fifth move may add one
            move(at);
        }
        up(at);
        EXPECT_EQ(bubbles() > before, c.bubble) << c.where;
    }
}

// The lathering hand is shown where its bob starts, and bobs up from there, each time it comes.
TEST_F(ShowerSceneTest, TheHandComesAtItsStartAndBobsFromThere) {
    openShower();
    const Vec2 start = layer->startHair->convertToWorldSpace({500, 450});
    wet();
    run(2.2);
    for (engine::Sprite* bottle : {layer->shampooBottle, layer->conditionerBottle}) {
        SCOPED_TRACE(bottle == layer->shampooBottle ? "shampoo" : "conditioner");
        down(world(bottle));
        move({world(bottle).x, 780});
        up({world(bottle).x, 780});
        for (int frames = 0; frames < 300 && !layer->hand->isVisible(); ++frames) {
            run(1.0 / 60);
        }
        ASSERT_TRUE(layer->hand->isVisible());
        EXPECT_NEAR(world(layer->hand).x, start.x, 0.5f);
        EXPECT_NEAR(world(layer->hand).y, start.y, 0.5f);
        run(0.75); // half way up
        EXPECT_NEAR(world(layer->hand).y, start.y + MultiRes::getMultiResY(75), 2);
        lather();
        run(1.2);
        rinse(1);
        run(3);
    }
}

// The rinse's bar starts empty and fills as the bubbles go: a first move that rinses none leaves it
// at 0, and it reaches 100 % when one bubble of the lather's 111 is left.
TEST_F(ShowerSceneTest, TheRinseBarFillsFromEmptyAsTheBubblesGo) {
    openShower();
    wet();
    run(2.2);
    pour(layer->shampooBottle);
    lather();
    run(1.2);
    ASSERT_EQ(bubbles(), 111u);
    down(world(layer->showerHead));
    move({600, 120}); // far from every bubble
    EXPECT_EQ(bubbles(), 111u);
    EXPECT_FLOAT_EQ(layer->progressBar->getPercentage(), 0);
    const auto& first = layer->bubbleHolder->getChildren().front();
    move(layer->bubbleHolder->convertToWorldSpace(first->getPosition()) + Vec2{60, -60}); // over it
    run(0.25);
    move({600, 120});
    const size_t left = bubbles();
    ASSERT_LT(left, 111u);
    ASSERT_GT(left, 1u);
    EXPECT_NEAR(layer->progressBar->getPercentage(), float(111 - left) * 100 / 110, 1e-3);
    up({600, 120});
}

TEST_F(ShowerSceneTest, TheDryerIsLetGoFortyPointsLeftOfWhereItArrived) {
    setWindow(480, 800);
    openShower();
    layer->hairWet = layer->conditionerPhase = true; // straight to the drying
    layer->wetHair->setOpacity(255);
    layer->dryer->setPosition(MultiRes::getMultiResX(440), MultiRes::getMultiResY(150));
    down(world(layer->dryer));
    move({200, 500});
    up({200, 500});
    EXPECT_EQ(layer->dryer->getPosition(), (Vec2{MultiRes::getMultiResX(400), MultiRes::getMultiResY(150)}));
    EXPECT_EQ(effects("mfx/dryer.mp3"), 1u);
}

TEST_F(ShowerSceneTest, TheShowerRidingAwayAfterItsStepCannotBeTakenAgain) {
    openShower();
    wet();
    const Vec2 stillThere = world(layer->showerHead); // it waits half a second before leaving
    down(stillThere);
    EXPECT_FALSE(layer->showerHeld);
    for (int i = 0; i < 5; ++i) {
        move({300, 600});
    }
    up({300, 600});
    EXPECT_FALSE(layer->conditionerPhase) << "no rinse of a lather not made yet";
}

} // namespace

TEST_F(ShowerSceneTest, TheBarSaysTheStepAtHandAndNothingBetweenSteps) {
    openShower();
    const auto says = [this]() -> std::string {
        return layer->stepHint->isVisible() ? layer->stepHint->picturePath() : "";
    };
    EXPECT_EQ(says(), "ShowerScene/Help/wet.png");
    // Each step's end sends its tool away and brings the next; the words follow the tools.
    const struct {
        const char* name;
        std::function<void(ShowerScene&)> end;
        const char* between; // just after the step's end
        double wait;
        const char* next;
    } steps[] = {
        {"wetting", [](ShowerScene& s) { s.doneWashing(); }, "", 2, "ShowerScene/Help/shampoo.png"},
        {"shampoo", [](ShowerScene& s) { s.pourShampoo(); }, "ShowerScene/Help/shampoo.png", 2.6,
         "ShowerScene/Help/lather.png"},
        {"lather", [](ShowerScene& s) { s.doneApplyingShampoo(); }, "", 1.2, "ShowerScene/Help/rinse.png"},
        {"rinse", [](ShowerScene& s) { s.doneWashingShampoo(); }, "", 3, "ShowerScene/Help/conditioner.png"},
        {"conditioner", [](ShowerScene& s) { s.pourConditioner(); }, "ShowerScene/Help/conditioner.png", 2.6,
         "ShowerScene/Help/lather.png"},
        {"lather again", [](ShowerScene& s) { s.doneApplyingConditioner(); }, "", 1.2,
         "ShowerScene/Help/rinse.png"},
        {"rinse again", [](ShowerScene& s) { s.doneWashingConditioner(); }, "", 3,
         "ShowerScene/Help/dry.png"},
        {"drying", [](ShowerScene& s) { s.doneDrying(); }, "", 3, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.end(*layer);
        run(0.05);
        EXPECT_EQ(says(), step.between);
        run(step.wait);
        EXPECT_EQ(says(), step.next);
    }
}
