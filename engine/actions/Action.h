// Timed actions: changes of a node over time (move, scale, rotate, fade, blink), instant steps
// (call, show, hide, remove), and the combinators that build behaviour from them (sequence, spawn,
// repeat, easing). An action is a template: running it on a node starts a copy's clock at 0.
//
// Timing: every interval action is driven by update(t) with t the fraction of its duration, so
// sequences, repeats and easings are exact: a sequence of parts ends when its total duration has
// passed, with no drift from fixed frame steps (time is kept in double precision, and an action
// is finished once it is within a microsecond of its end).
//
// Starting points: rotate-to takes the shorter way round; fade-in and fade-out go from the current
// opacity to 255 and 0; blink restores the node's visibility when it ends; move-by, jump-by and
// rotate-by are relative to where the node is when the action starts.
//
// A call action of a node in a scene being replaced (fading out under a transition) does nothing:
// the scene's moves and fades play on while it is seen, its steps end with the replace.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

using ActionPtr = std::shared_ptr<class Action>;

class Action {
public:
    static constexpr int kInvalidTag = -1;
    virtual ~Action() = default;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action is removed from the manager, finished or not.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds (the manager calls this every frame).
    virtual void step(float dt) = 0;
    // Applies the state at fraction t (0..1) of the duration.
    virtual void update(float t) = 0;
    virtual double getDuration() const { return 0; }
    virtual ActionPtr clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action that happens at once (duration 0).
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        done_ = false;
    }
    bool isDone() const override { return done_; }
    void step(float) override { update(1); }
    void update(float) override {
        if (!done_) {
            done_ = true;
            execute();
        }
    }

protected:
    virtual void execute() = 0;
    bool done_ = false;
};

// An action over a duration, driven by update(elapsed / duration).
class ActionInterval : public Action {
public:
    explicit ActionInterval(double duration) : duration_(duration > 0 ? duration : 0) {}
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0;
};

// --- instants ----------------------------------------------------------------------------------
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_shared<CallFunc>(std::move(fn));
    }
    ActionPtr clone() const override { return create(fn_); }

protected:
    void execute() override;
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

// Removes the node from its parent (with cleanup) at the end of the frame step.
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

// --- intervals ---------------------------------------------------------------------------------
class DelayTime : public ActionInterval {
public:
    using ActionInterval::ActionInterval;
    static std::shared_ptr<DelayTime> create(double d) { return std::make_shared<DelayTime>(d); }
    void update(float) override {}
    ActionPtr clone() const override { return create(duration_); }
};

class MoveTo : public ActionInterval {
public:
    MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
    static std::shared_ptr<MoveTo> create(double d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

protected:
    Vec2 to_, from_;
};

class MoveBy : public ActionInterval {
public:
    MoveBy(double d, Vec2 by) : ActionInterval(d), by_(by) {}
    static std::shared_ptr<MoveBy> create(double d, Vec2 by) { return std::make_shared<MoveBy>(d, by); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, by_); }

protected:
    Vec2 by_, from_;
};

// Moves by `by` while hopping `jumps` times with the given height (parabolic hops).
class JumpBy : public ActionInterval {
public:
    JumpBy(double d, Vec2 by, float height, int jumps)
        : ActionInterval(d), by_(by), height_(height), jumps_(jumps) {}
    static std::shared_ptr<JumpBy> create(double d, Vec2 by, float height, int jumps) {
        return std::make_shared<JumpBy>(d, by, height, jumps);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, by_, height_, jumps_); }

protected:
    Vec2 by_, from_;
    float height_;
    int jumps_;
};

class ScaleTo : public ActionInterval {
public:
    ScaleTo(double d, float s) : ActionInterval(d), toX_(s), toY_(s) {}
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    static std::shared_ptr<ScaleTo> create(double d, float s) { return std::make_shared<ScaleTo>(d, s); }
    static std::shared_ptr<ScaleTo> create(double d, float sx, float sy) {
        return std::make_shared<ScaleTo>(d, sx, sy);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, toX_, toY_); }

protected:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    using ScaleTo::ScaleTo;
    static std::shared_ptr<ScaleBy> create(double d, float s) { return std::make_shared<ScaleBy>(d, s); }
    static std::shared_ptr<ScaleBy> create(double d, float sx, float sy) {
        return std::make_shared<ScaleBy>(d, sx, sy);
    }
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override { return create(duration_, byX_, byY_); }

private:
    float byX_ = toX_, byY_ = toY_;
};

class RotateTo : public ActionInterval {
public:
    RotateTo(double d, float degrees) : ActionInterval(d), to_(degrees) {}
    static std::shared_ptr<RotateTo> create(double d, float degrees) {
        return std::make_shared<RotateTo>(d, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

protected:
    float to_, from_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(double d, float degrees) : ActionInterval(d), by_(degrees) {}
    static std::shared_ptr<RotateBy> create(double d, float degrees) {
        return std::make_shared<RotateBy>(d, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, by_); }

protected:
    float by_, from_ = 0;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(double d, int opacity) : ActionInterval(d), to_(opacity) {}
    static std::shared_ptr<FadeTo> create(double d, int opacity) {
        return std::make_shared<FadeTo>(d, opacity);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

protected:
    int to_, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
    static std::shared_ptr<FadeIn> create(double d) { return std::make_shared<FadeIn>(d); }
    ActionPtr clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
    static std::shared_ptr<FadeOut> create(double d) { return std::make_shared<FadeOut>(d); }
    ActionPtr clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    TintTo(double d, Color3B to) : ActionInterval(d), to_(to) {}
    static std::shared_ptr<TintTo> create(double d, Color3B to) { return std::make_shared<TintTo>(d, to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

protected:
    Color3B to_, from_;
};

// Toggles visibility `count` times over the duration; the node's visibility is restored at the end.
class Blink : public ActionInterval {
public:
    Blink(double d, int count) : ActionInterval(d), count_(count) {}
    static std::shared_ptr<Blink> create(double d, int count) { return std::make_shared<Blink>(d, count); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override { return create(duration_, count_); }

protected:
    int count_;
    bool originalVisible_ = true;
};

// --- combinators -------------------------------------------------------------------------------
// Runs its parts one after the other.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<ActionPtr> actions);
    template <class... A> static std::shared_ptr<Sequence> create(A... actions) {
        return std::make_shared<Sequence>(std::vector<ActionPtr>{std::move(actions)...});
    }
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions) {
        return std::make_shared<Sequence>(std::move(actions));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;   // the part running now
    bool started_ = false; // whether part `current_` has been started
};

// Runs its parts together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<ActionPtr> actions);
    template <class... A> static std::shared_ptr<Spawn> create(A... actions) {
        return std::make_shared<Spawn>(std::vector<ActionPtr>{std::move(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override;

private:
    std::vector<ActionPtr> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    Repeat(ActionPtr inner, unsigned times);
    static std::shared_ptr<Repeat> create(ActionPtr inner, unsigned times) {
        return std::make_shared<Repeat>(std::move(inner), times);
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionPtr clone() const override { return create(inner_->clone(), times_); }

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned done_ = 0; // whole repetitions finished
    bool innerRunning_ = false;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    static std::shared_ptr<RepeatForever> create(ActionPtr inner) {
        return std::make_shared<RepeatForever>(std::move(inner));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float) override {}
    ActionPtr clone() const override { return create(inner_->clone()); }

private:
    ActionPtr inner_;
    double elapsed_ = 0;
};

// --- easing --------------------------------------------------------------------------------------
// Runs an interval action with its time fraction passed through an easing curve.
class ActionEase : public ActionInterval {
public:
    explicit ActionEase(std::shared_ptr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    virtual float ease(float t) const = 0;
    std::shared_ptr<ActionInterval> inner_;
};

#define ENGINE_EASE_ACTION(Name)                                                                             \
    class Name : public ActionEase {                                                                         \
    public:                                                                                                  \
        using ActionEase::ActionEase;                                                                        \
        static std::shared_ptr<Name> create(std::shared_ptr<ActionInterval> inner) {                         \
            return std::make_shared<Name>(std::move(inner));                                                 \
        }                                                                                                    \
        ActionPtr clone() const override {                                                                   \
            return create(std::static_pointer_cast<ActionInterval>(inner_->clone()));                        \
        }                                                                                                    \
                                                                                                             \
    protected:                                                                                               \
        float ease(float t) const override;                                                                  \
    };

ENGINE_EASE_ACTION(EaseBackIn)
ENGINE_EASE_ACTION(EaseBackOut)
ENGINE_EASE_ACTION(EaseBounceOut)
#undef ENGINE_EASE_ACTION

// Elastic easings; `period` 0.3 is the usual spring.
class EaseElastic : public ActionEase {
public:
    EaseElastic(std::shared_ptr<ActionInterval> inner, float period)
        : ActionEase(std::move(inner)), period_(period) {}

protected:
    float period_;
};

class EaseElasticIn : public EaseElastic {
public:
    using EaseElastic::EaseElastic;
    static std::shared_ptr<EaseElasticIn> create(std::shared_ptr<ActionInterval> inner, float period = 0.3f) {
        return std::make_shared<EaseElasticIn>(std::move(inner), period);
    }
    ActionPtr clone() const override {
        return create(std::static_pointer_cast<ActionInterval>(inner_->clone()), period_);
    }

protected:
    float ease(float t) const override;
};

class EaseElasticOut : public EaseElastic {
public:
    using EaseElastic::EaseElastic;
    static std::shared_ptr<EaseElasticOut> create(std::shared_ptr<ActionInterval> inner,
                                                  float period = 0.3f) {
        return std::make_shared<EaseElasticOut>(std::move(inner), period);
    }
    ActionPtr clone() const override {
        return create(std::static_pointer_cast<ActionInterval>(inner_->clone()), period_);
    }

protected:
    float ease(float t) const override;
};

// t^(1/rate): fast start, slow end.
class EaseOut : public ActionEase {
public:
    EaseOut(std::shared_ptr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::shared_ptr<EaseOut> create(std::shared_ptr<ActionInterval> inner, float rate) {
        return std::make_shared<EaseOut>(std::move(inner), rate);
    }
    ActionPtr clone() const override {
        return create(std::static_pointer_cast<ActionInterval>(inner_->clone()), rate_);
    }

protected:
    float ease(float t) const override;
    float rate_;
};

// The easing curves themselves, for tests and for code that animates values by hand.
namespace easing {
float backIn(float t);
float backOut(float t);
float bounceOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float easeOut(float t, float rate);
} // namespace easing

} // namespace engine
