#include "game/common/ActivityFrame.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ProgressBar.h"

engine::Sprite* ActivityFrame::bottomBar(engine::Node* parent, int z) {
    return Screen::sprite(
        parent, "MakeupScene/bottombar.png",
        {.scale = ScaleRule::Stretch, .at = design(0, 0), .z = z, .anchor = engine::Vec2{0, 0}});
}

engine::Vec2 ActivityFrame::onBar(const engine::Node* bar, engine::Vec2 barPoint) {
    return bar->getParent()->convertToNodeSpace(bar->convertToWorldSpace(barPoint));
}

ProgressFrame ActivityFrame::progress(engine::Node* parent, const Placement& placement) {
    ProgressFrame frame;
    frame.back = Screen::sprite(parent, "HairColorScene/bar back.png", placement);
    auto bar = engine::ProgressBar::create("HairColorScene/bar fill.png");
    bar->setPercentage(0);
    frame.bar = Screen::place(frame.back, std::move(bar),
                              {.z = 1, .anchor = engine::Vec2{0, 0}, .tag = kProgressBarTag});
    return frame;
}
