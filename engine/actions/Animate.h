// Frame animation of a sprite: shows the frames in turn, each for the same delay, a number of
// loops. The frame shown at the end is the last one unless the animation was asked to restore the
// sprite's original frame when it stops (finished or not).
#pragma once

#include "engine/actions/Action.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Animation {
    std::vector<SpriteFrame> frames;
    float delayPerFrame = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
    double duration() const { return double(frames.size()) * delayPerFrame * loops; }
};

class Animate : public ActionInterval {
public:
    explicit Animate(Animation animation);
    static std::shared_ptr<Animate> create(Animation animation) {
        return std::make_shared<Animate>(std::move(animation));
    }

    // The target must be a Sprite.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override { return create(animation_); }

    const Animation& getAnimation() const { return animation_; }
    // Index of the frame shown at fraction t of the whole animation.
    size_t frameIndexAt(float t) const;

private:
    Animation animation_;
    SpriteFrame original_;
    size_t shown_ = SIZE_MAX;
};

} // namespace engine
