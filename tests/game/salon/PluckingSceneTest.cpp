// The plucking scene: where each tool works, one hair or pimple a move in list order, pimples
// sharing a spot, the voice-over on the last pimple and the next button once both lists are empty.
#include "game/salon/PluckingScene.h"

#include "SalonSceneTest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "game/common/MultiRes.h"

using engine::Vec2;

namespace {

// Drives the plucking scene by finger points worked out from body points, so the tests can name a
// hair or pimple and let the fixture undo the tool's offset.
class PluckingSceneTest : public SalonSceneTest {
protected:
    // The finger on the scene where the tool's working tip lands on `bodyPoint`.
    Vec2 fingerFor(Vec2 bodyPoint, Vec2 tip) const {
        // The tip is the finger's place in body pixels plus an offset, so subtracting it gives the
        // finger. For tweezers on (214, 596) that is (214 + 125, 596 - 60) = (339, 536) in body
        // pixels, then converted through world space to the layer.
        return layer->convertToNodeSpace(layer->figure.body->convertToWorldSpace(bodyPoint - tip));
    }
    Vec2 tweezersOn(Vec2 bodyPoint) const { return fingerFor(bodyPoint, {-125, 60}); }
    Vec2 popperOn(Vec2 bodyPoint) const { return fingerFor(bodyPoint, {-80, 130}); }
    // Leaves the finger down on the tool: moves work with that tool until the test calls up().
    void pick(engine::Sprite* tool) { down(tool->getPosition()); }

    PluckingScene* layer = nullptr;
};

TEST_F(PluckingSceneTest, EachToolWorksAtItsOwnTipAndSnapsHomeWhenLetGo) {
    setWindow(480, 800); // design points and body pixels then differ
    layer = open<PluckingScene>();
    ASSERT_NE(layer, nullptr);
    const Vec2 finger{200, 400};
    struct Case {
        engine::Sprite* tool;
        Vec2 tip;
        const char* held;
        const char* resting;
        float rotation;
    };
    for (const Case& c : {Case{layer->tweezers,
                               {-125, 60},
                               "PluckingScene/tweezer_open.png",
                               "PluckingScene/tweezer_bar.png",
                               0},
                          Case{layer->popper,
                               {-80, 130},
                               "PluckingScene/pimplepopper.png",
                               "PluckingScene/pimplepopper_bar.png",
                               50}}) {
        // Read before the touch, since the move below carries the tool away.
        const Vec2 home = c.tool->getPosition();
        pick(c.tool);
        EXPECT_EQ(c.tool->picturePath(), c.held);
        EXPECT_FLOAT_EQ(c.tool->getRotation(), c.rotation);
        move(finger);
        // The picture's offset from the finger is scaled by MultiRes, while the tip below is a
        // plain offset in body pixels, so the two are checked separately.
        const Vec2 drawn = finger + Vec2{MultiRes::getMultiResX(-40), MultiRes::getMultiResY(45)};
        EXPECT_NEAR(c.tool->getPositionX(), drawn.x, 1e-3);
        EXPECT_NEAR(c.tool->getPositionY(), drawn.y, 1e-3);
        const Vec2 tip = layer->figure.body->convertToNodeSpace(finger) + c.tip;
        EXPECT_NEAR(layer->removerRect->getPositionX(), tip.x, 1e-3);
        EXPECT_NEAR(layer->removerRect->getPositionY(), tip.y, 1e-3);
        up(finger);
        EXPECT_EQ(c.tool->getPosition(), home);
        EXPECT_EQ(c.tool->picturePath(), c.resting);
        EXPECT_FLOAT_EQ(c.tool->getRotation(), 0);
    }
}

TEST_F(PluckingSceneTest, OneHairAMoveInListOrder) {
    layer = open<PluckingScene>();
    ASSERT_NE(layer, nullptr);
    // A copy, because plucking shortens layer->hairs; its shared pointers also keep plucked hairs
    // alive for the checks at the end.
    const std::vector<std::shared_ptr<engine::Sprite>> all = layer->hairs;
    ASSERT_EQ(all.size(), 8u);
    EXPECT_TRUE(all[4]->isFlippedX() && !all[3]->isFlippedX()) << "the right brow's hairs are mirrored";
    pick(layer->tweezers);
    const Vec2 betweenFirstTwo = tweezersOn({214, 596}); // the tip covers hairs 1 and 2
    move(betweenFirstTwo);
    ASSERT_EQ(layer->hairs.size(), 7u);
    EXPECT_EQ(layer->hairs.front(), all[1]) << "hair 1 goes first";
    EXPECT_EQ(effects("mfx/tweezers.mp3"), 1u);
    // The finger has not shifted, yet this second move takes hair 2: a move takes one hair even
    // where the tip covers two.
    move(betweenFirstTwo);
    EXPECT_EQ(layer->hairs.front(), all[2]);
    move(tweezersOn({100, 100})); // nowhere near a brow
    // Still the 8 - 2 = 6 left by the first two moves.
    EXPECT_EQ(layer->hairs.size(), 6u);
    // a plucked hair falls and fades, but stays in the scene until then
    run(1.5);
    EXPECT_EQ(all[0]->getOpacity(), 0);
    EXPECT_NE(all[0]->getParent(), nullptr);
}

TEST_F(PluckingSceneTest, PimplesOnOneSpotPopOneAMoveAndTheLastSpeaksThenNextComesOnceAllIsClean) {
    layer = open<PluckingScene>();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->pimples.size(), 3u);
    const std::vector<std::shared_ptr<engine::Sprite>> pimples = layer->pimples;
    const Vec2 shared = layer->pimpleSpots[0], alone = layer->pimpleSpots[4];
    // Fixed places make the outcome certain: two pimples share spot 0 and the third sits apart on
    // spot 4.
    pimples[0]->setPosition(shared);
    pimples[1]->setPosition(shared);
    pimples[2]->setPosition(alone);

    pick(layer->popper);
    move(popperOn(shared + Vec2{5, 0}));
    ASSERT_EQ(layer->pimples.size(), 2u);
    EXPECT_EQ(layer->pimples.front(), pimples[1]);
    move(popperOn(shared + Vec2{5, 0}));
    EXPECT_EQ(layer->pimples.size(), 1u);
    EXPECT_EQ(effects("Voice overs/Spa/pimples.mp3"), 0u);
    move(popperOn(alone + Vec2{5, 0}));
    EXPECT_TRUE(layer->pimples.empty());
    EXPECT_EQ(effects("mfx/pimplepop.mp3"), 3u);
    EXPECT_EQ(effects("Voice overs/Spa/pimples.mp3"), 1u) << "the last pimple speaks, hairs or not";
    up(popperOn(alone));
    // Longer than the wait of about a second measured at the end, so a hidden button here is due
    // to the hairs and not to the delay.
    run(1.5);
    EXPECT_FALSE(layer->nextButton->isVisible()) << "the hairs are still there";
    EXPECT_EQ(pimples[0]->getParent(), nullptr) << "a popped pimple leaves the scene after its frames";

    pick(layer->tweezers);
    // Looping over layer->hairs itself would break, as each move erases from it. In list order,
    // the hair aimed at is the first one left.
    const std::vector<std::shared_ptr<engine::Sprite>> hairs = layer->hairs;
    for (const auto& hair : hairs) {
        move(tweezersOn(hair->getPosition()));
    }
    EXPECT_TRUE(layer->hairs.empty());
    // Checks at 0.95 and 1.05 seconds after the last hair bracket the button's delay.
    run(0.95);
    EXPECT_FALSE(layer->nextButton->isVisible());
    run(0.1);
    EXPECT_TRUE(layer->nextButton->isVisible());
    // The tweezers are still held; the finger must lift before the next button is tapped.
    up(tweezersOn({0, 0}));
    expectNextLeadsTo(layer->nextButton, 11, "MassageScene");
}

TEST_F(PluckingSceneTest, LettingGoMidClickLeavesTheTweezersClosedAtRest) {
    layer = open<PluckingScene>();
    ASSERT_NE(layer, nullptr);
    pick(layer->tweezers);
    move(tweezersOn(layer->hairs.front()->getPosition()));
    // No time runs between the pluck and the release, so the tool is let go while its click is
    // still playing.
    up(tweezersOn({0, 0}));
    run(0.5);
    EXPECT_EQ(layer->tweezers->getNumberOfRunningActions(), 0u);
    // Compares the texture actually drawn, which relies on sprites of one picture sharing a
    // texture.
    EXPECT_EQ(layer->tweezers->getTexture(),
              engine::Sprite::create("PluckingScene/tweezer_bar.png")->getTexture());
}

} // namespace
