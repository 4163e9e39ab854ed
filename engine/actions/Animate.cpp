/*
 * Turns the fraction of the run handed to update() into a frame index and puts that frame on the
 * target sprite, touching the sprite only when the index changes. A run begins with
 * startWithTarget(), which saves the frame that stop() may put back.
 */
#include "engine/actions/Animate.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Animate::Animate(Animation animation)
    : ActionInterval(animation.duration()), animation_(std::move(animation)) {
    animation_.loops = std::max(1u, animation_.loops);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    assert(sprite && "frame animation runs on sprites only");
    if (sprite) {
        original_ = sprite->getSpriteFrame();
    }
    // No frame has this index, so the first update after a start sets its frame even when the
    // action is run again.
    shown_ = SIZE_MAX;
}

size_t Animate::frameIndexAt(float t) const {
    const size_t n = animation_.frames.size();
    if (n == 0) {
        return 0;
    }
    // Four frames in two loops make 8 steps: t = 0.6 gives step 4, which is frame 0 of the second
    // loop, and t = 1 is capped at step 7, which is frame 3.
    const size_t total = n * animation_.loops;
    const size_t step =
        std::min(total - 1, size_t(std::floor(double(std::clamp(t, 0.0f, 1.0f)) * double(total))));
    return step % n;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || animation_.frames.empty()) {
        return;
    }
    const size_t index = frameIndexAt(t);
    if (index != shown_) {
        sprite->setSpriteFrame(animation_.frames[index]);
        shown_ = index;
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && animation_.restoreOriginalFrame) {
        sprite->setSpriteFrame(original_);
    }
    ActionInterval::stop();
}

} // namespace engine
