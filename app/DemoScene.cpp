/*
 * Builds a scene around one DemoLayer and gives it to the Director. All pictures are gradients
 * computed in memory, so no picture file is read. Touches go to paint(), which redraws an
 * offscreen canvas from the brush and a masked picture; a released key goes to next(), which
 * replaces the scene with a new layer holding the following transition index. Nothing painted is
 * carried over, as each layer makes its own canvas and brush.
 */
#include "app/DemoScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/DotBrush.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

using namespace engine;

// Each row has one colour, mixed by its distance from the top: three rows from 200 to 100 give
// 200, 150, 100. The alpha of both colours is ignored and 255 is written.
std::shared_ptr<Texture> gradient(int w, int h, Color4B top, Color4B bottom) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // A picture one row high would divide by zero; max() makes t 0, which gives the top
        // colour.
        const float t = float(y) / float(std::max(1, h - 1));
        const auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(), {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255});
        }
    }
    return Texture::createFromRGBA(w, h, rgba.data());
}

// Drag to paint white dots that reveal a rose picture (the paint-to-reveal technique); Escape
// or Backspace moves to the next transition.
class DemoLayer : public Layer {
public:
    explicit DemoLayer(int transition) : transition_(transition) {}

    bool init() override {
        const Size win = Director::get().getWinSize();
        auto background = Sprite::createWithTexture(
            gradient(int(win.width), int(win.height), {252, 228, 236, 255}, {255, 246, 214, 255}));
        background->setAnchorPoint({0, 0});
        addChild(background, -1);

        auto bar = Sprite::createWithTexture(gradient(300, 40, {255, 255, 255, 255}, {200, 200, 200, 255}));
        bar->setColor({230, 120, 150});
        bar->setPosition(win.width / 2, win.height * 0.8f);
        bar->runAction(RepeatForever::create(RotateBy::create(4, 360)));
        addChild(bar);

        canvas_ = RenderTarget::create(int(win.width * 0.8f), int(win.height * 0.5f));
        canvas_->setPosition(win.width / 2, win.height * 0.4f);
        addChild(canvas_);
        // Sized in the canvas's pixels, with its anchor at the corner, so that it covers the
        // canvas exactly. Neither it nor the brush is added as a child: they appear only when
        // paint() draws them, and the members keep them alive.
        picture_ = Sprite::createWithTexture(gradient(canvas_->pixelWidth(), canvas_->pixelHeight(),
                                                      {240, 110, 150, 255}, {150, 90, 200, 255}));
        picture_->setAnchorPoint({0, 0});
        picture_->setBlendFunc(BlendPair::maskByDestination());
        brush_ = DotBrush::create();

        auto touch = TouchListener::create();
        touch->onTouchBegan = [this](const Touch& t) {
            paint(t.getLocation());
            return true;
        };
        touch->onTouchMoved = [this](const Touch& t) { paint(t.getLocation()); };
        addTouchListener(touch);

        auto keys = KeyListener::create();
        keys->onKeyReleased = [this](KeyEvent&) { next(); };
        addKeyListener(keys);
        return true;
    }

private:
    void paint(Vec2 world) {
        // The touch is in world coordinates while the dots are drawn into the canvas, so the point
        // is first moved into the space of the canvas's sprite.
        brush_->addDot(canvas_->getSprite()->convertToNodeSpace(world), 30, {1, 1, 1, 1});
        // The canvas is cleared each time, so earlier dots can reappear only from the brush. The
        // dots must be drawn before the picture, whose blend uses what is already there as its
        // mask; on an empty canvas it would find nothing to show through.
        canvas_->beginWithClear({0, 0, 0, 0});
        canvas_->drawNode(*brush_);
        canvas_->drawNode(*picture_);
        canvas_->end();
    }

    void next() {
        static const TransitionKind kinds[] = {TransitionKind::Fade, TransitionKind::FlipX,
                                               TransitionKind::CrossFade};
        // Wraps after the last kind, 2 to 0. The 3 must equal the length of kinds, or the index
        // could leave the array.
        const int n = (transition_ + 1) % 3;
        auto scene = Scene::create();
        auto layer = std::make_shared<DemoLayer>(n);
        // The constructor only stores the index, so whoever makes a layer has to call init()
        // before adding it to a scene.
        layer->init();
        scene->addChild(layer);
        // Uses this layer's own index, not n, so the first change is a fade, then a flip, then a
        // cross-fade.
        Director::get().replaceScene(scene, kinds[transition_], 0.8f);
    }

    // The transition with which this layer is left, 0 to 2.
    int transition_;
    std::shared_ptr<RenderTarget> canvas_;
    std::shared_ptr<Sprite> picture_;
    std::shared_ptr<DotBrush> brush_;
};

} // namespace

void runDemoScene() {
    auto scene = Scene::create();
    auto layer = std::make_shared<DemoLayer>(0);
    layer->init();
    scene->addChild(layer);
    Director::get().runWithScene(scene);
}

} // namespace app
