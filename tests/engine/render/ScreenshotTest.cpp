// A test scene drawn on the window and through a canvas, saved as a PNG for a person to look at
// (tests/screenshots/render-scene.png under the build folder), and the window frame compared
// with the canvas capture the finale's photo uses.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/Headless.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

// A vertical pastel gradient, rows top first.
std::shared_ptr<Sprite> background(int w, int h) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < h; ++y) {
        const float t = float(y) / float(h - 1);
        const auto mix = [t](int a, int b) { return uint8_t(std::lround(a + (b - a) * t)); };
        for (int x = 0; x < w; ++x) {
            pixels.push_back({mix(252, 255), mix(228, 246), mix(236, 214), 255});
        }
    }
    auto sprite = Sprite::createWithTexture(test::textureFrom(w, h, pixels));
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

// A round picture with a soft rim, made through a canvas like the game's own pictures are shown.
std::shared_ptr<Sprite> badge(int size, Color4F colour) {
    auto canvas = RenderTarget::create(size, size);
    auto brush = DotBrush::create();
    const float r = float(size) / 2;
    brush->addDot({r, r}, r, {colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1});
    brush->addDot({r, r}, r * 0.82f, colour);
    brush->addDot({r * 0.75f, r * 1.3f}, r * 0.2f, {1, 1, 1, 0.6f});
    canvas->drawNode(*brush);
    return Sprite::createWithTexture(canvas->getTexture());
}

std::shared_ptr<Scene> testScene() {
    auto scene = Scene::create();
    scene->addChild(background(640, 960), -1);
    const Color4F colours[] = {{0.96f, 0.55f, 0.66f, 1}, {0.62f, 0.78f, 0.95f, 1}, {0.98f, 0.84f, 0.45f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto b = badge(140, colours[i]);
        b->setPosition(140 + 180 * i, 760);
        scene->addChild(b);
    }
    // A rotated, tinted and faded sprite: a white bar turned 30° and tinted rose.
    auto bar = Sprite::createWithTexture(test::solidTexture(360, 60, {255, 255, 255, 255}));
    bar->setPosition(320, 480);
    bar->setRotation(30);
    bar->setColor({230, 120, 150});
    bar->setOpacity(200);
    scene->addChild(bar);
    // A flipped copy of a picture with a clear top and bottom.
    auto arrow = badge(120, {0.55f, 0.85f, 0.6f, 1});
    arrow->setPosition(320, 220);
    arrow->setFlippedY(true);
    arrow->setScale(1.4f, 1.0f);
    scene->addChild(arrow);
    auto trail = DotBrush::create();
    for (int i = 0; i < 40; ++i) {
        trail->addDot({60.0f + 13 * i, 380 + 40 * std::sin(i * 0.35f)}, 9, {1, 1, 1, 1});
    }
    scene->addChild(trail);
    return scene;
}

using ScreenshotTest = test::HeadlessTest;

TEST_F(ScreenshotTest, TheWindowFrameMatchesTheCanvasCaptureAndIsSaved) {
    Director::get().runWithScene(testScene());
    Director::get().advance(0);

    const auto canvas = test::captureStage("render-scene");

    renderer().beginFrame({0, 0, 0, 1});
    Director::get().drawStage(renderer());
    const auto window = renderer().readPixels();
    renderer().present();
    ASSERT_EQ(window.size(), canvas.size());
    EXPECT_EQ(window, canvas);

    // Spot checks: the bar's centre is rose at opacity 200 over the gradient's middle, the corner
    // is the gradient's top colour, the flipped badge has its highlight below its centre.
    const Rgba centre = pixelAt(canvas, 640, 320, 480);
    EXPECT_TRUE(test::near(centre, {235, 145, 166, 255}, 3)) << centre;
    EXPECT_TRUE(test::near(pixelAt(canvas, 640, 2, 2), {252, 228, 236, 255}, 1));
    const Rgba highlight = pixelAt(canvas, 640, 299, 959 - 202), plain = pixelAt(canvas, 640, 299, 959 - 238);
    EXPECT_GT(highlight.r + highlight.g + highlight.b, plain.r + plain.g + plain.b + 100)
        << highlight << " vs " << plain;
}

} // namespace
