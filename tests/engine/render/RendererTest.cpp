// The renderer keeps a surface's draws until something needs them on the device: the pixels must
// come out exactly as if every draw had gone to the device at once, while draws that change no
// pixel are left out and consecutive draws of one texture, blend pair and clip go as one call.
#include "engine/render/Renderer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "support/Headless.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;
using test::pixelAt;
using test::Rgba;

namespace {

constexpr int kSide = 32;

// A picture with a soft alpha ramp, so blending shows what lies below.
std::shared_ptr<Texture> ramp(int w, int h, Color4B colour) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels.push_back({colour.r, colour.g, colour.b, uint8_t(40 + (200 * x) / std::max(1, w - 1))});
        }
    }
    return test::textureFrom(w, h, pixels);
}

// An 8 x 8 picture opaque in its middle four by four, soft around it (rounded corners, a frame).
std::shared_ptr<Texture> framed(Color4B colour) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool middle = x >= 2 && x < 6 && y >= 2 && y < 6;
            pixels.push_back({colour.r, colour.g, colour.b, uint8_t(middle ? 255 : 60 + 10 * x)});
        }
    }
    return test::textureFrom(8, 8, pixels);
}

struct Placed {
    std::shared_ptr<Texture> texture;
    Rect where; // points of the canvas
    int opacity = 255;
    float rotation = 0;
    BlendPair pair = BlendPair::normal();
};

class RendererTest : public test::HeadlessTest {
protected:
    // The draws into a canvas, either kept and submitted together (as a frame is) or each sent to
    // the device at once; the pixels and the counts of that drawing.
    std::vector<uint8_t> draw(const std::vector<Placed>& draws, bool eachAtOnce, Renderer::Stats& stats,
                              const Rect* clip = nullptr) {
        renderer().beginFrame(); // a frame's calls to spare
        auto canvas = RenderTarget::create(kSide, kSide);
        canvas->beginWithClear({0.1f, 0.2f, 0.3f, 1});
        renderer().resetStats();
        if (clip) {
            renderer().pushClip(*clip);
        }
        for (const Placed& p : draws) {
            auto sprite = Sprite::createWithTexture(p.texture);
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition(p.where.midX(), p.where.midY());
            sprite->setScaleX(p.where.size.width / p.texture->size().width);
            sprite->setScaleY(p.where.size.height / p.texture->size().height);
            sprite->setRotation(p.rotation);
            sprite->setOpacity(uint8_t(p.opacity));
            sprite->setBlendFunc(p.pair);
            sprite->visit(renderer(), AffineTransform::identity());
            if (eachAtOnce) {
                renderer().flush();
            }
        }
        if (clip) {
            renderer().popClip();
        }
        canvas->end();
        stats = renderer().stats();
        return canvas->readPixels();
    }
};

TEST_F(RendererTest, DrawsThatChangeNoPixelAreLeftOutAndThePixelsStayTheSame) {
    const auto opaque = test::solidTexture(8, 8, {200, 30, 60, 255});
    const auto soft = ramp(8, 8, {20, 200, 90, 255});
    const auto clear = test::solidTexture(8, 8, {0, 0, 0, 0});
    const auto frame = framed({90, 60, 200, 255});
    const Rect whole(0, 0, kSide, kSide), inner(8, 8, 12, 12);
    struct Case {
        const char* what;
        std::vector<Placed> draws;
        uint64_t skipped;
    };
    const Case cases[] = {
        {"under a later opaque picture", {{soft, inner}, {opaque, whole}}, 1},
        {"under an opaque picture at the same place", {{soft, inner}, {opaque, inner}}, 1},
        {"under an opaque picture on fractional edges",
         {{soft, Rect(8.5f, 8.5f, 11, 11)}, {opaque, Rect(8.2f, 8.2f, 11.6f, 11.6f)}},
         1},
        {"reaching past the opaque picture", {{soft, Rect(6, 8, 12, 12)}, {opaque, inner}}, 0},
        {"under an opaque picture drawn before it", {{opaque, whole}, {soft, inner}}, 0},
        {"under a picture that is not quite opaque", {{soft, inner}, {opaque, whole, 254}}, 0},
        {"under a soft picture", {{opaque, inner}, {soft, whole}}, 0},
        {"under a turned opaque picture", {{soft, inner}, {opaque, whole, 255, 10}}, 0},
        // 32 points across, a texel is 4 pixels: the opaque middle covers [8, 24), a pixel centre
        // there samples only opaque texels from 12 to 20.
        {"under the opaque middle of a later picture", {{soft, Rect(12, 12, 8, 8)}, {frame, whole}}, 1},
        {"reaching where the later picture's texels blend with its soft frame",
         {{soft, Rect(9, 12, 8, 8)}, {frame, whole}},
         0},
        {"under the opaque middle of a later picture that is not quite opaque",
         {{soft, Rect(12, 12, 8, 8)}, {frame, whole, 254}},
         0},
        {"under an opaque picture that adds",
         {{soft, inner}, {opaque, whole, 255, 0, BlendPair::additive()}},
         0},
        {"a wholly transparent picture", {{soft, whole}, {clear, inner}}, 1},
        {"a wholly transparent picture that masks",
         {{soft, whole}, {clear, inner, 255, 0, {gl::ZERO, gl::ZERO}}},
         0},
        {"outside the canvas", {{soft, Rect(-20, 4, 10, 10)}, {soft, Rect(kSide + 1, 4, 10, 10)}}, 2},
        {"touching the canvas by less than a pixel centre", {{soft, Rect(-10, 4, 10.4f, 10)}}, 1},
    };
    for (const Case& c : cases) {
        Renderer::Stats kept, atOnce;
        const auto expected = draw(c.draws, true, atOnce);
        const auto actual = draw(c.draws, false, kept);
        EXPECT_EQ(actual, expected) << c.what;
        EXPECT_EQ(kept.skippedDraws, c.skipped) << c.what;
        EXPECT_EQ(kept.draws, c.draws.size()) << c.what;
    }
}

// A draw partly under later opaque rectangles that span it is kept out of what they replace, when
// what is left is one rectangle and the draw is a call of its own: less fill, the same pixels, no
// more calls. One around a large opaque rectangle inside it goes as the bands around it, a call
// each, while the frame has calls to spare.
TEST_F(RendererTest, ADrawIsKeptOutOfWhatALaterOpaqueRectangleReplaces) {
    const auto opaque = test::solidTexture(8, 8, {200, 30, 60, 255});
    const auto soft = ramp(8, 8, {20, 200, 90, 255});
    const auto frame = framed({90, 60, 200, 255});
    const Rect whole(0, 0, kSide, kSide);
    // 20 calls before any hole: a picture under the rectangle and 18 dots of two pictures in turn.
    std::vector<Placed> busy{{soft, whole}};
    for (int k = 0; k < 18; ++k) {
        busy.push_back({k % 2 ? soft : frame, Rect(float(k), 0, 1, 1)});
    }
    busy.push_back({opaque, Rect(8, 8, 16, 16)});
    struct Case {
        const char* what;
        std::vector<Placed> draws;
        bool fillsLess;
        uint64_t calls = 0; // the calls the kept draws go as, where it matters
    };
    const Case cases[] = {
        {"a band across the top", {{soft, whole}, {opaque, Rect(0, 20, kSide, 12)}}, true},
        {"a band down the left", {{soft, whole}, {opaque, Rect(0, 0, 10.5f, kSide)}}, true},
        {"bands on two sides",
         {{soft, whole}, {opaque, Rect(0, 20, kSide, 12)}, {opaque, Rect(0, 0, 6, kSide)}},
         true},
        {"a band over a turned picture",
         {{soft, Rect(6, 6, 20, 20), 255, 30}, {opaque, Rect(0, 0, kSide, 12)}},
         true},
        {"the opaque middle of a wider picture",
         {{soft, Rect(8, 0, 16, kSide)}, {frame, Rect(-32, -12, 96, 32)}},
         true},
        {"a band in the middle: drawn above and below it",
         {{soft, whole}, {opaque, Rect(0, 12, kSide, 8)}},
         true,
         3},
        {"a band short of the draw's width: drawn beside and below it",
         {{soft, whole}, {opaque, Rect(1, 20, kSide - 1, 12)}},
         true,
         3},
        {"a band drawn before", {{opaque, Rect(0, 20, kSide, 12)}, {soft, whole}}, false},
        {"a band that blends", {{soft, whole}, {soft, Rect(0, 20, kSide, 12)}}, false},
        {"a run of one picture under a band",
         {{soft, Rect(0, 0, 16, kSide)}, {soft, Rect(16, 0, 16, kSide)}, {opaque, Rect(0, 20, kSide, 12)}},
         false},
        {"a run of one picture with a draw left out between, under a band",
         {{soft, Rect(0, 0, 16, kSide)},
          {frame, Rect(20, 24, 4, 4)},
          {soft, Rect(16, 0, 16, kSide)},
          {opaque, Rect(0, 20, kSide, 12)}},
         true, // the draw between, under the band
         2},
        {"an opaque rectangle inside it", {{soft, whole}, {opaque, Rect(8, 8, 16, 16)}}, true, 5},
        {"an opaque rectangle inside it and one edge",
         {{soft, whole}, {opaque, Rect(0, 8, 16, 16)}},
         true,
         4},
        {"a small opaque rectangle inside it", {{soft, whole}, {opaque, Rect(12, 12, 6, 6)}}, false, 2},
        {"an opaque rectangle inside it, no calls to spare", busy, false, 20},
    };
    renderer().setMeasureFill(true);
    for (const Case& c : cases) {
        Renderer::Stats kept, atOnce;
        const auto expected = draw(c.draws, true, atOnce);
        const auto actual = draw(c.draws, false, kept);
        EXPECT_EQ(actual, expected) << c.what;
        EXPECT_EQ(kept.fill < atOnce.fill - 1, c.fillsLess)
            << c.what << ": " << kept.fill << " against " << atOnce.fill;
        if (c.calls) {
            EXPECT_EQ(kept.drawCalls, c.calls) << c.what;
        }
        EXPECT_NEAR(kept.fill + kept.fillCovered, atOnce.fill, 1) << c.what;
        EXPECT_LE(kept.drawCalls, c.calls ? c.calls : atOnce.drawCalls) << c.what;
    }
    renderer().setMeasureFill(false);
}

// Colours at alpha 0 (premultiplied: all zero), as a particle has when it has faded out.
TEST_F(RendererTest, TrianglesOfNoColourAreLeftOutUnlessThePairClearsWhatIsBelow) {
    const Vertex2D faded[3] = {
        {{2, 2}, {0, 0, 0, 0}, {}}, {{30, 2}, {0, 0, 0, 0}, {}}, {{16, 30}, {0, 0, 0, 0}, {}}};
    for (const auto& [pair, skipped] :
         {std::pair{BlendPair::normal(), 1u}, std::pair{BlendPair::additive(), 1u},
          std::pair{BlendPair{gl::ZERO, gl::ZERO}, 0u}}) {
        auto canvas = RenderTarget::create(kSide, kSide);
        canvas->beginWithClear({0.1f, 0.2f, 0.3f, 1});
        renderer().resetStats();
        renderer().drawTriangles(nullptr, faded, 3, nullptr, 0, pair);
        canvas->end();
        EXPECT_EQ(renderer().stats().skippedDraws, skipped) << pair.describe();
        EXPECT_EQ(pixelAt(canvas->readPixels(), kSide, 16, 16).a, skipped ? 255 : 0) << pair.describe();
    }
}

TEST_F(RendererTest, ConsecutiveDrawsOfOneTextureBlendAndClipGoAsOneCall) {
    const auto a = ramp(4, 4, {255, 0, 0, 255}), b = ramp(4, 4, {0, 0, 255, 255});
    const auto at = [](const std::shared_ptr<Texture>& t, int i) {
        return Placed{t, Rect(float(2 + 3 * i), float(2 + 2 * i), 6, 6)};
    };
    struct Case {
        const char* what;
        std::vector<Placed> draws;
        uint64_t calls;
    };
    Case cases[] = {
        {"one texture", {at(a, 0), at(a, 1), at(a, 2), at(a, 3)}, 1},
        {"two in turn", {at(a, 0), at(b, 1), at(a, 2), at(b, 3)}, 4},
        {"two in runs", {at(a, 0), at(a, 1), at(b, 2), at(b, 3)}, 2},
        {"a blend pair between", {at(a, 0), at(a, 1), at(a, 2), at(a, 3)}, 2},
    };
    cases[3].draws[2].pair = BlendPair::additive();
    cases[3].draws[3].pair = BlendPair::additive();
    for (const Case& c : cases) {
        Renderer::Stats kept, atOnce;
        const auto expected = draw(c.draws, true, atOnce);
        EXPECT_EQ(draw(c.draws, false, kept), expected) << c.what;
        EXPECT_EQ(kept.drawCalls, c.calls) << c.what;
        EXPECT_EQ(atOnce.drawCalls, c.draws.size()) << c.what;
    }
}

TEST_F(RendererTest, ClipsAreKeptWithEachDrawAndSeparateCalls) {
    const auto a = ramp(4, 4, {255, 0, 0, 255});
    const std::vector<Placed> draws = {{a, Rect(0, 0, kSide, kSide)}, {a, Rect(4, 4, 20, 20)}};
    Renderer::Stats kept, atOnce;
    const Rect clip(5, 6, 14, 9);
    const auto expected = draw(draws, true, atOnce, &clip);
    EXPECT_EQ(draw(draws, false, kept, &clip), expected);
    // Outside the clip the canvas keeps its clear colour.
    EXPECT_TRUE(test::near(pixelAt(expected, kSide, 1, 1), {26, 51, 77, 255}));

    // A draw in a clip, then one outside it: two calls, each under its own clip.
    auto canvas = RenderTarget::create(kSide, kSide);
    canvas->beginWithClear({0, 0, 0, 0});
    renderer().resetStats();
    auto sprite = Sprite::createWithTexture(a);
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(8);
    renderer().pushClip(Rect(0, 0, 4, 4));
    sprite->visit(renderer(), AffineTransform::identity());
    renderer().popClip();
    sprite->visit(renderer(), AffineTransform::identity());
    canvas->end();
    EXPECT_EQ(renderer().stats().drawCalls, 2u);
}

TEST_F(RendererTest, ACanvasShownBeforeItIsRedrawnShowsWhatItHeldThen) {
    const auto red = test::solidTexture(4, 4, {255, 0, 0, 255});
    const auto blue = test::solidTexture(4, 4, {0, 0, 255, 255});
    auto inner = RenderTarget::create(4, 4);
    auto fill = [&](const std::shared_ptr<Texture>& t) {
        auto s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        inner->drawNode(*s);
    };
    fill(red);
    auto outer = RenderTarget::create(8, 4);
    outer->begin();
    auto left = Sprite::createWithTexture(inner->getTexture());
    left->setAnchorPoint({0, 0});
    left->visit(renderer(), AffineTransform::identity());
    fill(blue); // inside the outer canvas's drawing, as a node that paints into its own canvas would
    auto right = Sprite::createWithTexture(inner->getTexture());
    right->setAnchorPoint({0, 0});
    right->setPosition(4, 0);
    right->visit(renderer(), AffineTransform::identity());
    outer->end();
    const auto px = outer->readPixels();
    EXPECT_EQ(pixelAt(px, 8, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(px, 8, 6, 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(RendererTest, APictureReleasedWhileItsDrawIsKeptIsStillDrawn) {
    auto canvas = RenderTarget::create(4, 4);
    canvas->beginWithClear({0, 0, 0, 0});
    {
        auto sprite = Sprite::createWithTexture(test::solidTexture(4, 4, {0, 255, 0, 255}));
        sprite->setAnchorPoint({0, 0});
        sprite->visit(renderer(), AffineTransform::identity());
    }
    canvas->end();
    EXPECT_EQ(pixelAt(canvas->readPixels(), 4, 2, 2), (Rgba{0, 255, 0, 255}));
}

TEST_F(RendererTest, FillIsCountedInPixelsWithinTheSurface) {
    renderer().setMeasureFill(true);
    const auto soft = ramp(8, 8, {20, 200, 90, 255});
    const auto opaque = test::solidTexture(8, 8, {200, 30, 60, 255});
    Renderer::Stats kept;
    // Half of the first lies off the canvas, and it is drawn around the 6 x 14 pixels of it the
    // third replaces; the third covers the second's 10 x 10 pixels.
    draw({{soft, Rect(-8, 0, 16, 16)}, {soft, Rect(4, 4, 10, 10)}, {opaque, Rect(2, 2, 14, 14)}}, false,
         kept);
    renderer().setMeasureFill(false);
    EXPECT_DOUBLE_EQ(kept.fill, 8 * 16 - 6 * 14 + 14 * 14);
    EXPECT_DOUBLE_EQ(kept.fillCovered, 100 + 6 * 14);
    EXPECT_DOUBLE_EQ(kept.fillTransparent, 0);
}

} // namespace

namespace {

// A 24 x 16 picture visible only in a soft 6 x 4 patch off its centre.
std::shared_ptr<Texture> patch() {
    std::vector<Color4B> pixels(24 * 16, Color4B{0, 0, 0, 0});
    for (int y = 9; y < 13; ++y) {
        for (int x = 3; x < 9; ++x) {
            pixels[size_t(y * 24 + x)] = {uint8_t(40 * x), uint8_t(20 * y), 200, uint8_t(60 + 20 * x)};
        }
    }
    return test::textureFrom(24, 16, pixels);
}

class RendererTrimTest : public test::HeadlessTest {};

TEST_F(RendererTrimTest, APictureWithTransparentMarginsFillsLessAndShowsTheSame) {
    const auto picture = patch();
    struct Case {
        const char* what;
        AffineTransform world;
        Rect uv;
    };
    const Case cases[] = {
        {"as it is", AffineTransform::translation(3, 5), Rect(0, 0, 1, 1)},
        {"scaled up", AffineTransform::translation(1.3f, 0.6f) * AffineTransform::scaling(1.37f, 2.1f),
         Rect(0, 0, 1, 1)},
        {"scaled down", AffineTransform::translation(9, 3) * AffineTransform::scaling(0.61f, 0.7f),
         Rect(0, 0, 1, 1)},
        {"turned", AffineTransform::translation(20, 2) * AffineTransform::rotationClockwise(-35),
         Rect(0, 0, 1, 1)},
        {"mirrored both ways", AffineTransform::translation(4, 6) * AffineTransform::scaling(1.2f, 1.2f),
         Rect(1, 1, -1, -1)},
        {"a region of it", AffineTransform::translation(2, 2) * AffineTransform::scaling(2, 2),
         Rect(2 / 24.0f, 8 / 16.0f, 10 / 24.0f, 6 / 16.0f)},
    };
    renderer().setMeasureFill(true);
    for (const Case& c : cases) {
        const Rect local(0, 0, 24 * std::abs(c.uv.size.width), 16 * std::abs(c.uv.size.height));
        const Color4B colour{230, 230, 255, 230};
        auto canvas = RenderTarget::create(kSide + 8, kSide);
        canvas->beginWithClear({0.3f, 0.1f, 0.2f, 1});
        renderer().resetStats();
        renderer().drawQuad(picture.get(), c.world, local, c.uv, colour, BlendPair::normal());
        canvas->end();
        const double trimmedFill = renderer().stats().fill;
        const auto trimmed = canvas->readPixels();

        // The same quad as plain triangles, which are never trimmed.
        const float u0 = c.uv.origin.x, v0 = c.uv.origin.y, u1 = u0 + c.uv.size.width,
                    v1 = v0 + c.uv.size.height;
        const Vertex2D quad[4] = {
            {c.world.apply({local.minX(), local.minY()}), colour, {u0, v1}},
            {c.world.apply({local.maxX(), local.minY()}), colour, {u1, v1}},
            {c.world.apply({local.maxX(), local.maxY()}), colour, {u1, v0}},
            {c.world.apply({local.minX(), local.maxY()}), colour, {u0, v0}},
        };
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        canvas->beginWithClear({0.3f, 0.1f, 0.2f, 1});
        renderer().resetStats();
        renderer().drawTriangles(picture.get(), quad, 4, indices, 6, BlendPair::normal());
        canvas->end();
        EXPECT_EQ(trimmed, canvas->readPixels()) << c.what;
        EXPECT_LT(trimmedFill, renderer().stats().fill) << c.what;
    }
    renderer().setMeasureFill(false);
}

} // namespace
