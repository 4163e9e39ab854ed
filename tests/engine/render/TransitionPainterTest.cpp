// Transition frames: what fade, flip and cross-fade show at points of their duration.
#include "engine/render/TransitionPainter.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/Headless.h"

#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

// Paints transition frames between a solid red outgoing scene and a solid blue incoming one, then
// reads single pixels to see how much of each is showing. Most tests fill in a TransitionState by
// hand and call the painter directly, so no clock is involved. The last one lets the Director play
// a fade and captures the running stage, which ties the painter to its real use.
constexpr int kW = 40, kH = 60;

class TransitionPainterTest : public test::HeadlessTest {
protected:
    std::shared_ptr<Scene> filled(Color4B colour) {
        auto scene = Scene::create();
        auto sheet = Sprite::createWithTexture(test::solidTexture(kW, kH, colour));
        sheet->setAnchorPoint({0, 0});
        scene->addChild(sheet);
        return scene;
    }
    // The frame of `kind` at `progress`, painted into a window-sized canvas.
    std::vector<uint8_t> frame(TransitionKind kind, float progress) {
        TransitionState state;
        state.kind = kind;
        state.duration = 1;
        // With a duration of 1, elapsed time and progress are the same number, so 0.25 means a
        // quarter of the way through.
        state.elapsed = progress;
        state.outgoing = filled({255, 0, 0, 255});
        state.incoming = filled({0, 0, 255, 255});
        auto canvas = RenderTarget::create(kW, kH);
        // The painter draws through the shared renderer, so its call has to sit between begin and
        // end to land in this canvas. Opaque black is what shows wherever neither scene covers.
        canvas->beginWithClear({0, 0, 0, 1});
        TransitionPainter::paint(renderer(), state);
        canvas->end();
        return canvas->readPixels();
    }
};

TEST_F(TransitionPainterTest, FadeGoesThroughBlack) {
    struct Case {
        float t;
        Rgba centre;
    };
    // Each scene gets half the time. At 0.25 red is half gone, 255 / 2 or about 128, and at 0.75
    // blue is half in; the tolerance of 2 absorbs rounding.
    const Case cases[] = {{0, {255, 0, 0, 255}},
                          {0.25f, {128, 0, 0, 255}},
                          {0.5f, {0, 0, 0, 255}},
                          {0.75f, {0, 0, 128, 255}},
                          {1, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        const Rgba p = pixelAt(frame(TransitionKind::Fade, c.t), kW, kW / 2, kH / 2);
        EXPECT_TRUE(test::near(p, c.centre, 2)) << "t " << c.t << ": " << p;
    }
}

TEST_F(TransitionPainterTest, FlipTurnsTheOutgoingAwayAndTheIncomingIn) {
    // At a quarter the outgoing scene is half as wide, centred; at three quarters the incoming one.
    const auto quarter = frame(TransitionKind::FlipX, 0.25f);
    EXPECT_EQ(pixelAt(quarter, kW, kW / 2, kH / 2), (Rgba{255, 0, 0, 255}));
    // Half of 40 is 20 columns, centred over 10 to 29. Column 12 is therefore inside, while 8 and
    // 32 fall on the black at either side.
    EXPECT_EQ(pixelAt(quarter, kW, 12, kH / 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(quarter, kW, 8, kH / 2), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(quarter, kW, 32, kH / 2), (Rgba{0, 0, 0, 255}));
    const auto threeQuarters = frame(TransitionKind::FlipX, 0.75f);
    EXPECT_EQ(pixelAt(threeQuarters, kW, 27, kH / 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(threeQuarters, kW, 2, kH / 2), (Rgba{0, 0, 0, 255}));
}

TEST_F(TransitionPainterTest, CrossFadeMixesBothScenes) {
    EXPECT_TRUE(test::near(pixelAt(frame(TransitionKind::CrossFade, 0), kW, 5, 5), {255, 0, 0, 255}));
    // Both scenes weigh half here, so red and blue each come to about 127.5 and the alpha stays
    // full, where a fade would be black.
    const Rgba half = pixelAt(frame(TransitionKind::CrossFade, 0.5f), kW, 5, 5);
    EXPECT_TRUE(test::near(half, {127, 0, 128, 255}, 2)) << half;
    EXPECT_TRUE(test::near(pixelAt(frame(TransitionKind::CrossFade, 1), kW, 5, 5), {0, 0, 255, 255}));
}

TEST_F(TransitionPainterTest, TheStageUsesThePainterWhileATransitionPlays) {
    // The stage gets the canvas's size, so the sheets fill both alike.
    Director::get().setWinSize({float(kW), float(kH)});
    Director::get().runWithScene(filled({255, 0, 0, 255}));
    Director::get().advance(0);
    Director::get().replaceScene(filled({0, 0, 255, 255}), TransitionKind::Fade, 1.0f);
    // This step adds no time, so the next one lands at 0.5 of 1.0, the fade's middle.
    Director::get().advance(0);
    Director::get().advance(0.5f);
    // The capture is cleared to black as well, so this check ties the black read below to a fade
    // that is under way.
    ASSERT_TRUE(Director::get().isInTransition());
    auto capture = RenderTarget::create(kW, kH);
    capture->beginWithClear({0, 0, 0, 1});
    capture->drawRunningScene();
    capture->end();
    const Rgba p = pixelAt(capture->readPixels(), kW, 20, 30);
    EXPECT_TRUE(test::near(p, {0, 0, 0, 255}, 3)) << p; // the black middle of the fade
}

} // namespace
