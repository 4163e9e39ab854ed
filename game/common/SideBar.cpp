/*
 * Slides a borrowed holder node between its place and a point off the right edge, tracking the
 * direction in shown_ and whether a slide is running in moving_. attach() must come first, as the
 * other moves use the holder unchecked.
 */
#include "game/common/SideBar.h"

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "game/common/MultiRes.h"
#include "game/common/Sfx.h"

namespace {
constexpr double kSlide = 0.5;
constexpr float kElasticPeriod = 1.5f;
constexpr float kOutX = 230; // design points right of the edge: out of view
} // namespace

void SideBar::attach(engine::Node* holder, std::string arrivalSound) {
    holder_ = holder;
    arrivalSound_ = std::move(arrivalSound);
}

void SideBar::standOut() {
    holder_->setPosition(MultiRes::getMultiResX(kOutX), MultiRes::getMultiResY(0));
}

void SideBar::show() {
    if (moving_ && shown_) {
        return;
    }
    holder_->setVisible(true);
    slide(true);
}

void SideBar::hide() {
    if (!moving_) {
        slide(false);
    }
}

void SideBar::slide(bool in) {
    // Also drops the pending end call of an interrupted slide, so slideEnded() runs just for the
    // new one.
    holder_->stopAllActions();
    auto move =
        engine::MoveTo::create(kSlide, {MultiRes::getMultiResX(in ? 0 : kOutX), MultiRes::getMultiResY(0)});
    engine::ActionPtr eased = in ? engine::ActionPtr(engine::EaseElasticOut::create(move, kElasticPeriod))
                                 : engine::ActionPtr(engine::EaseElasticIn::create(move, kElasticPeriod));
    holder_->runAction(engine::Sequence::create(eased, engine::CallFunc::create([this] { slideEnded(); })));
    // Set as the slide starts, so it names the direction, and slideEnded() reads it to choose the
    // sound.
    shown_ = in;
    moving_ = true;
}

void SideBar::forceHide() {
    // Cleared to get past the guard in hide().
    moving_ = false;
    hide();
}

void SideBar::slideEnded() {
    if (shown_) {
        Sfx::playsoundeffect(arrivalSound_.c_str(), false);
    }
    moving_ = false;
}
