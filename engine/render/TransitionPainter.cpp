/*
 * Turns the progress of a transition into one drawn frame. install() hands paint() to the
 * Director, and paint() chooses by state.kind whether a scene goes straight to the surface or both
 * go first into canvases that are then laid over each other. Only those canvases outlast a frame;
 * the rest follows from the state passed in.
 */
#include "engine/render/TransitionPainter.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
void drawScene(Renderer& renderer, Scene* scene, const AffineTransform& transform) {
    if (scene) {
        scene->visit(renderer, transform);
    }
}

// A black sheet over the whole surface, `alpha` 0..1.
void drawBlack(Renderer& renderer, float alpha) {
    const Size s = renderer.surfaceSize();
    // Adding 0.5 rounds to the nearest step instead of cutting off: alpha 0.5 gives int(127.5 +
    // 0.5) = 128.
    const Color4B colour = Renderer::vertexColour(Color4F{0, 0, 0, 1}, int(alpha * 255.0f + 0.5f));
    const Vertex2D quad[4] = {{{0, 0}, colour, {}},
                              {{s.width, 0}, colour, {}},
                              {{s.width, s.height}, colour, {}},
                              {{0, s.height}, colour, {}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, 4, kIndices, 6, BlendPair::normal());
}

// Scene canvases for the cross-fade, kept while their size fits the window.
std::shared_ptr<RenderTarget>& canvas(int which) {
    static std::shared_ptr<RenderTarget> canvases[2];
    return canvases[which];
}

RenderTarget& canvasFor(int which, int w, int h) {
    auto& c = canvas(which);
    if (!c || c->pixelWidth() != w || c->pixelHeight() != h) {
        c = RenderTarget::create(w, h);
    }
    return *c;
}
} // namespace

void TransitionPainter::install() {
    Director::get().setTransitionPainter(&TransitionPainter::paint);
}

void TransitionPainter::paint(Renderer& renderer, const TransitionState& state) {
    const float t = std::clamp(state.progress(), 0.0f, 1.0f);
    Scene* outgoing = state.outgoing.get();
    Scene* incoming = state.incoming.get();
    const Size win = renderer.surfaceSize();
    switch (state.kind) {
    case TransitionKind::Fade:
        // At t = 0.25 the sheet has alpha 0.5. At t = 0.5 the second half begins with (1 - 0.5) *
        // 2 = 1, so the scenes change places behind full black.
        if (t < 0.5f) {
            drawScene(renderer, outgoing, AffineTransform::identity());
            drawBlack(renderer, t * 2);
        } else {
            drawScene(renderer, incoming, AffineTransform::identity());
            drawBlack(renderer, (1 - t) * 2);
        }
        break;
    case TransitionKind::FlipX: {
        // Turning about the vertical centre line: the scene's width shrinks to nothing and grows back.
        const bool first = t < 0.5f;
        const float sx = first ? 1 - t * 2 : t * 2 - 1;
        const float cx = win.width / 2;
        // Scales about the centre line instead of the left edge: in a window 800 wide at sx = 0.5,
        // the edges 0 and 800 land on 200 and 600.
        const AffineTransform squeeze = AffineTransform::translation(cx, 0) *
                                        AffineTransform::scaling(sx, 1) *
                                        AffineTransform::translation(-cx, 0);
        if (sx > 0) {
            drawScene(renderer, first ? outgoing : incoming, squeeze);
        }
        break;
    }
    case TransitionKind::CrossFade: {
        const int w = int(win.width + 0.5f), h = int(win.height + 0.5f);
        RenderTarget& from = canvasFor(0, w, h);
        RenderTarget& to = canvasFor(1, w, h);
        // A kept canvas still holds an earlier frame, so it is cleared first. Each canvas is ended
        // before the next begins and before either is shown.
        from.beginWithClear({0, 0, 0, 0});
        drawScene(renderer, outgoing, AffineTransform::identity());
        from.end();
        to.beginWithClear({0, 0, 0, 0});
        drawScene(renderer, incoming, AffineTransform::identity());
        to.end();
        // Canvases are addressed in pixels; the sprites are laid out in the surface's points.
        for (RenderTarget* c : {&from, &to}) {
            Sprite* s = c->getSprite();
            s->setAnchorPoint({0, 0});
            s->setPosition(0, 0);
            s->setScale(win.width / float(w), win.height / float(h));
        }
        // The outgoing picture stays opaque: at t = 0.5 the incoming one covers half and the
        // outgoing one fills the rest. Fading both to half would let a quarter of what lies behind
        // show through.
        from.getSprite()->setOpacity(255);
        to.getSprite()->setOpacity(int(t * 255.0f + 0.5f));
        from.getSprite()->visit(renderer, AffineTransform::identity());
        to.getSprite()->visit(renderer, AffineTransform::identity());
        break;
    }
    case TransitionKind::None:
        // With no incoming scene the outgoing one is shown, so the frame is not left empty.
        drawScene(renderer, incoming ? incoming : outgoing, AffineTransform::identity());
        break;
    }
}

} // namespace engine
