/*
 * Changes a node's position, scale, rotation, opacity, tint or visibility over time, and combines
 * such changes in order, side by side, repeated or eased. A timed action notes the node's values
 * when it starts, and each step turns elapsed time into a progress t that update() maps to a
 * value, ending on exactly 1. Containers own their parts and drive them by hand: start, update
 * with the part's own progress, then stop. A part's effect may stop the whole tree in the middle
 * of an update, so the containers look at target_ again before they go on.
 */
#include "engine/actions/Action.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

// --- ActionInterval --------------------------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// The small tolerance makes up for rounding in summed frame times, so an action does not need an
// extra frame because its total fell a hair short.
bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration counts as complete at once, which also avoids the division.
    const double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    // Once done, progress is exactly 1 even if the tolerance ended it early, so the node lands on
    // its end value.
    update(isDone() ? 1.0f : static_cast<float>(t));
}

// --- instants --------------------------------------------------------------------------------------

void CallFunc::execute() {
    // A replaced scene is still drawn while it fades out, but its calls are over: none of its steps
    // (a sound, a scene change of its own) happens under the scene that follows it.
    const TransitionState* transition = Director::get().transition();
    if (target_ && transition && transition->outgoing && target_->getScene() == transition->outgoing.get()) {
        return;
    }
    // An empty function is allowed and does nothing.
    if (fn_) {
        auto fn = fn_; // the call may stop (and free) this action
        fn();
    }
}

void Show::execute() {
    if (target_) {
        target_->setVisible(true);
    }
}

void Hide::execute() {
    if (target_) {
        target_->setVisible(false);
    }
}

// Removing the node can stop the very action that is running this, so a container must not carry
// on with its parts afterwards.
void RemoveSelf::execute() {
    if (target_) {
        target_->removeFromParent(true);
    }
}

// --- movement --------------------------------------------------------------------------------------

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
    }
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

// The position is worked out from the start point, not added to the current one, so rounding does
// not build up. Two moves running on one node at once therefore overwrite each other instead of
// adding up.
void MoveBy::update(float t) {
    if (target_) {
        target_->setPosition(from_.x + by_.x * t, from_.y + by_.y * t);
    }
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) {
        return;
    }
    // Progress within the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first hop,
    // where 4 * 0.5 * 0.5 = 1 and y is the full height.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float y = (t >= 1.0f) ? 0.0f : height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(from_.x + by_.x * t, from_.y + by_.y * t + y);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }
}

// The goal depends on the scale at the moment of starting, so it is set anew on every start:
// repeated with a factor of 1.2, a node at 1 goes to 1.2 and then to 1.44.
void ScaleBy::startWithTarget(Node* target) {
    toX_ = target->getScaleX() * byX_;
    toY_ = target->getScaleY() * byY_;
    ScaleTo::startWithTarget(target);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = std::fmod(target->getRotation(), 360.0f);
    // Take the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so the
    // node turns on to 370 instead of almost a full turn back.
    diff_ = std::fmod(to_, 360.0f) - from_;
    if (diff_ > 180) {
        diff_ -= 360;
    } else if (diff_ < -180) {
        diff_ += 360;
    }
}

void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(t >= 1.0f ? from_ + diff_ : from_ + diff_ * t);
    }
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
}

// The angle is not wrapped here, so a by_ of 720 really makes two turns.
void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(from_ + by_ * t);
    }
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

// Rounds to the nearest whole opacity: halfway from 255 to 10 is 132.5, which is set as 133.
void FadeTo::update(float t) {
    if (target_) {
        target_->setOpacity(
            static_cast<int>(std::lround(lerp(static_cast<float>(from_), static_cast<float>(to_), t))));
    }
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(std::lround(lerp(static_cast<float>(a), static_cast<float>(b), t)));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// A blink cut short in its hidden half must not leave the node hidden. Visibility is restored
// before the base stop, while the target is still known.
void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_ || count_ <= 0) {
        return;
    }
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice, hidden in its first half and visible in its second. With a count of
    // 2 a slice is 0.5, so t = 0.1 is hidden and t = 0.3 is visible.
    const float slice = 1.0f / static_cast<float>(count_);
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

// --- Sequence --------------------------------------------------------------------------------------

namespace {
double totalDuration(const std::vector<ActionPtr>& actions) {
    double d = 0;
    for (const auto& a : actions) {
        d += a->getDuration();
    }
    return d;
}

double maxDuration(const std::vector<ActionPtr>& actions) {
    double d = 0;
    for (const auto& a : actions) {
        d = std::max(d, a->getDuration());
    }
    return d;
}

// Parts keep their own progress and start values, so a copied container needs copies of them and
// cannot share the originals.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> out;
    out.reserve(actions.size());
    for (const auto& a : actions) {
        out.push_back(a->clone());
    }
    return out;
}
} // namespace

// The base is initialised before actions_, so the durations are summed before the vector is moved
// from.
Sequence::Sequence(std::vector<ActionPtr> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
    double start = 0;
    // Start times are running sums: durations 0.5, 1 and 2 start at 0, 0.5 and 1.5.
    for (const auto& a : actions_) {
        starts_.push_back(start);
        start += a->getDuration();
    }
}

ActionPtr Sequence::clone() const {
    return create(cloneAll(actions_));
}

// No part is started here. Each one starts when its turn comes, so it reads the node as the part
// before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

// Only the part in progress needs stopping; earlier ones were stopped as they finished. Moving
// current_ past the end keeps a later update from running anything until the next start.
void Sequence::stop() {
    if (started_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    started_ = false;
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Time within the sequence; the parts before it finish, the part it falls in is updated.
    const double now = (t >= 1.0f) ? duration_ : static_cast<double>(t) * duration_;
    Node* target = target_;
    // One long step can finish several parts. With two parts of 0.5 s and t = 0.75, the first gets
    // progress 1 and is stopped, then the second starts and gets 0.25 / 0.5 = 0.5.
    while (current_ < actions_.size() && target_) {
        Action& part = *actions_[current_];
        if (!started_) {
            part.startWithTarget(target);
            started_ = true;
        }
        const double d = part.getDuration();
        const double local = now - starts_[current_];
        // At the end of the sequence each remaining part is finished whatever the rounding of the
        // sums, so a closing call is not skipped.
        const bool finished = t >= 1.0f || local + kTimeEpsilon >= d;
        part.update(finished || d <= 0 ? 1.0f : static_cast<float>(std::max(0.0, local / d)));
        if (!target_) {
            return; // the part's effect stopped this sequence (its node was removed)
        }
        if (!finished) {
            return;
        }
        part.stop();
        started_ = false;
        ++current_;
    }
}

// --- Spawn -----------------------------------------------------------------------------------------

Spawn::Spawn(std::vector<ActionPtr> actions)
    : ActionInterval(maxDuration(actions)), actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
}

ActionPtr Spawn::clone() const {
    return std::make_shared<Spawn>(cloneAll(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Marks which parts have already been stopped, so that each is stopped once per run although
    // they end at different times.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) {
        a->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The size check covers a stop before the first start, when there are no marks yet.
        if (i < finished_.size() && !finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = (t >= 1.0f) ? duration_ : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        // Parts shorter than the longest end on their own time: with parts of 1 and 2 s, t = 0.5
        // finishes the first and puts the second at 0.5.
        const double d = actions_[i]->getDuration();
        const bool finished = t >= 1.0f || now + kTimeEpsilon >= d;
        actions_[i]->update(finished || d <= 0 ? 1.0f : static_cast<float>(now / d));
        // If the update stopped this action, stop() has already dealt with the parts.
        if (finished && target_) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

// --- Repeat ----------------------------------------------------------------------------------------

Repeat::Repeat(ActionPtr inner, unsigned times)
    : ActionInterval(inner->getDuration() * times), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) {
        inner_->stop();
        innerRunning_ = false;
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double d = inner_->getDuration();
    const double now = (t >= 1.0f) ? duration_ : static_cast<double>(t) * duration_;
    Node* target = target_;
    // Rounds that fit in the elapsed time are completed in one go. With 3 rounds of 0.5 s, t = 0.5
    // is 0.75 s: round one ends, and round two is started and set to 0.5.
    while (done_ < times_ && target_) {
        if (!innerRunning_) {
            // Starting again each round makes relative actions build on the last one, so a
            // repeated MoveBy keeps travelling.
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        const double local = now - d * done_;
        const bool finished = t >= 1.0f || local + kTimeEpsilon >= d;
        inner_->update(finished || d <= 0 ? 1.0f : static_cast<float>(std::max(0.0, local / d)));
        if (!finished || !target_) {
            return;
        }
        inner_->stop();
        innerRunning_ = false;
        ++done_;
        if (d <= 0 && t < 1.0f) {
            return; // instant parts repeat once a step
        }
    }
}

// --- RepeatForever ---------------------------------------------------------------------------------

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const double d = inner_->getDuration();
    Node* target = target_;
    // An instant action runs once a step; the loop below would never end with a duration of zero.
    if (d <= 0) {
        inner_->update(1);
        if (target_) {
            inner_->stop();
            inner_->startWithTarget(target);
        }
        return;
    }
    elapsed_ += dt;
    // Each completed round ends exactly on its end; the remainder carries into the next round.
    while (elapsed_ + kTimeEpsilon >= d && target_) {
        inner_->update(1);
        if (!target_) {
            return;
        }
        inner_->stop();
        // The tolerance can end a round slightly early, so the remainder is kept from going
        // negative. With rounds of 0.5 s, 1.2 s elapsed completes two and leaves 0.2, a progress
        // of 0.4.
        elapsed_ = std::max(0.0, elapsed_ - d);
        inner_->startWithTarget(target);
    }
    if (target_) {
        inner_->update(static_cast<float>(elapsed_ / d));
    }
}

// --- easing ----------------------------------------------------------------------------------------

ActionEase::ActionEase(std::shared_ptr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end is passed on as exactly 1, without the curve, so rounding in the curve cannot leave the
// inner action unfinished.
void ActionEase::update(float t) {
    inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

namespace easing {

// Dips below 0 before rising, about -0.088 at t = 0.5, so the inner action first moves backwards.
float backIn(float t) {
    const float overshoot = 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}

// The mirror image of backIn: it passes 1, about 1.088 at t = 0.5, and settles back.
float backOut(float t) {
    const float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

// Four parabolas that meet at 1, with low points at 0.75, 0.9375 and 0.984375. At t = 2 / 2.75,
// for example, the third gives 0.0625 + 0.9375 = 1. The offsets and constants depend on each
// other, so changing one alone makes the curve jump.
float bounceOut(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticIn(float t, float period) {
    // The ends are returned directly because the decaying wave does not quite reach them by
    // itself.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // The quarter-period shift puts the sine at -1 for t = 0, so the curve sets off from 0 without
    // a jump.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

// Fast at first, then slower for rates above 1: with rate 2, t = 0.25 already gives 0.5. A rate of
// 0 falls back to linear instead of dividing by zero.
float easeOut(float t, float rate) {
    return rate == 0 ? t : std::pow(t, 1 / rate);
}

} // namespace easing

float EaseBackIn::ease(float t) const {
    return easing::backIn(t);
}
float EaseBackOut::ease(float t) const {
    return easing::backOut(t);
}
float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}
float EaseElasticIn::ease(float t) const {
    return easing::elasticIn(t, period_);
}
float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, period_);
}
float EaseOut::ease(float t) const {
    return easing::easeOut(t, rate_);
}

} // namespace engine
