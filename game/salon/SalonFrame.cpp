/*
 * Builds shared screen pieces on a parent node the caller supplies, leaving position, depth and
 * callbacks to the caller. Most makers go through the screen kit and return a plain pointer into
 * the node tree, while the frame animation comes back as a shared action for the caller to run.
 * The touch helper wires the given callbacks into one listener and hands that to the layer.
 */
#include "game/salon/SalonFrame.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"
#include "game/common/MultiRes.h"

#include <algorithm>

engine::Sprite* SalonFrame::bottomBar(engine::Node* parent, int z) {
    return Screen::sprite(
        parent, "MakeupScene/bottombar.png",
        {.scale = ScaleRule::Stretch, .at = design(0, 0), .z = z, .anchor = engine::Vec2{0, 0}});
}

// Goes through world space, so the bar's own scale and place are counted in. The bar must already
// have a parent, and the result is a snapshot that doesn't follow later moves of the bar.
engine::Vec2 SalonFrame::onBar(const engine::Node* bar, engine::Vec2 barPoint) {
    return bar->getParent()->convertToNodeSpace(bar->convertToWorldSpace(barPoint));
}

ProgressFrame SalonFrame::progress(engine::Node* parent, const Placement& placement) {
    ProgressFrame frame;
    frame.back = Screen::sprite(parent, "HairColorScene/bar back.png", placement);
    auto bar = engine::ProgressBar::create("HairColorScene/bar fill.png");
    bar->setPercentage(0);
    // As a child of the back picture, the fill moves and hides with it.
    frame.bar = Screen::place(frame.back, std::move(bar), {.z = 1, .anchor = engine::Vec2{0, 0}, .tag = 1});
    return frame;
}

engine::ImageButton* SalonFrame::nextButton(engine::Node* parent, std::function<void()> onPress,
                                            NextPictures pictures, int z) {
    engine::ImageButton* next = Screen::nextButton(parent, std::move(onPress), {.pulsing = false, .z = z});
    if (pictures == NextPictures::NextsPressedNext) {
        next->setNormalImage("btns/nexts.png");
        next->setSelectedImage("btns/next.png");
    }
    next->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2, MultiRes::getMultiResAvg(0.9f)),
                                 engine::ScaleTo::create(0.2, MultiRes::getMultiResAvg(1)))));
    return next;
}

std::shared_ptr<engine::Animate> SalonFrame::frames(const std::vector<std::string>& pictures,
                                                    engine::Size size, float perFrame) {
    engine::Animation animation;
    for (const std::string& picture : pictures) {
        std::shared_ptr<engine::Texture> texture = engine::TextureCache::shared().get(picture);
        if (texture) {
            // The rectangle is cut to the texture: a size of 100 by 100 on an 80 by 120 picture
            // gives 80 by 100.
            animation.frames.push_back(
                {texture, engine::Rect(0, 0, std::min(size.width, float(texture->width())),
                                       std::min(size.height, float(texture->height())))});
        }
    }
    animation.delayPerFrame = perFrame;
    return engine::Animate::create(std::move(animation));
}

void SalonFrame::listen(engine::Node* layer, TouchBegan began, TouchStep moved, TouchStep ended,
                        TouchStep cancelled) {
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    // Must come before the next line, which moves `ended` away; a copy taken after that could be
    // empty.
    listener->onTouchCancelled = cancelled ? std::move(cancelled) : ended;
    listener->onTouchEnded = std::move(ended);
    layer->addTouchListener(std::move(listener));
}
