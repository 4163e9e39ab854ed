/*
 * Puts together shared screen pieces from Screen's placing helpers and hands back plain pointers,
 * with the parent node holding what was built; the frame animation alone is returned as a shared
 * object for the caller to run.
 */
#include "game/common/ActivityFrame.h"

#include "engine/actions/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ProgressBar.h"

#include <algorithm>

engine::Sprite* ActivityFrame::bottomBar(engine::Node* parent, int z) {
    return Screen::sprite(
        parent, "MakeupScene/bottombar.png",
        {.scale = ScaleRule::Stretch, .at = design(0, 0), .z = z, .anchor = engine::Vec2{0, 0}});
}

engine::Vec2 ActivityFrame::onBar(const engine::Node* bar, engine::Vec2 barPoint) {
    // Going through world space takes in the bar's scale and anchor. The bar must already have a
    // parent, which is used without a check.
    return bar->getParent()->convertToNodeSpace(bar->convertToWorldSpace(barPoint));
}

ProgressFrame ActivityFrame::progress(engine::Node* parent, const Placement& placement) {
    ProgressFrame frame;
    frame.back = Screen::sprite(parent, "HairColorScene/bar back.png", placement);
    auto bar = engine::ProgressBar::create("HairColorScene/bar fill.png");
    bar->setPercentage(0);
    // The fill is a child of the back picture, so placing, scaling or hiding the back carries the
    // fill along.
    frame.bar = Screen::place(frame.back, std::move(bar),
                              {.z = 1, .anchor = engine::Vec2{0, 0}, .tag = kProgressBarTag});
    return frame;
}

std::shared_ptr<engine::Animate> ActivityFrame::frames(const std::vector<std::string>& pictures,
                                                       engine::Size size, float perFrame) {
    engine::Animation animation;
    for (const std::string& picture : pictures) {
        std::shared_ptr<engine::Texture> texture = engine::TextureCache::shared().get(picture);
        if (texture) {
            // The rectangle is cut to the texture: a size of 125 by 125 on a 100 by 200 picture
            // gives 100 by 125. If no picture loads, the animation has no frames.
            animation.frames.push_back(
                {texture, engine::Rect(0, 0, std::min(size.width, float(texture->width())),
                                       std::min(size.height, float(texture->height())))});
        }
    }
    animation.delayPerFrame = perFrame;
    return engine::Animate::create(std::move(animation));
}

engine::ImageButton* ActivityFrame::nextButton(engine::Node* parent, std::function<void()> onPress,
                                               bool swapped, int z) {
    return Screen::nextButton(
        parent, std::move(onPress),
        {.z = z, .swappedPictures = swapped, .pulseFirst = 0.9f, .pulseSecond = 1, .pulseByAverage = true});
}
