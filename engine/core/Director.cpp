/*
 * Drives the stage frame by frame and moves it from scene to scene. A change asked for during
 * advance waits in the pending fields until that frame's steps are done; otherwise startScene runs
 * at once. It swaps directly or opens a TransitionState, which advance ages and finishTransition
 * closes. Meanwhile running_ already names the incoming scene and transition_ keeps the outgoing
 * one alive. Only the function queue has a lock.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>

namespace engine {

const char* transitionName(TransitionKind kind) {
    switch (kind) {
    case TransitionKind::Fade:
        return "fade";
    case TransitionKind::FlipX:
        return "flip";
    case TransitionKind::CrossFade:
        return "crossfade";
    case TransitionKind::None:
        break;
    }
    return "none";
}

// A zero or negative duration counts as complete, which also avoids the division. With duration 2,
// elapsed 0.5 gives 0.25 and elapsed 3 is held at 1.
float TransitionState::progress() const {
    if (duration <= 0) {
        return 1;
    }
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

Director& Director::get() {
    static Director* instance = new Director();
    return *instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {}

// Scenes leave before the managers are cleared, since onExit and cleanup still call into them.
// During a transition running_ is also the incoming scene; the isRunning check keeps it from being
// left twice. The transition painter and scene-change cleanup stay installed.
void Director::reset() {
    auto clearScene = [](const std::shared_ptr<Scene>& scene) {
        if (scene && scene->isRunning()) {
            scene->onExit();
            scene->cleanup();
        }
    };
    if (transition_) {
        clearScene(transition_->outgoing);
        clearScene(transition_->incoming);
    }
    clearScene(running_);
    transition_.reset();
    running_.reset();
    pendingScene_.reset();
    hasPending_ = false;
    actions_->clear();
    scheduler_->clear();
    dispatcher_->clear();
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    winSize_ = {640, 960};
    animating_ = true;
    ended_ = false;
    time_ = 0;
    frames_ = 0;
    observer_ = nullptr;
}

void Director::setWinSize(Size size) {
    winSize_ = size;
}

// Flips y against the window height: with height 960, y 100 becomes 860. convertToUI applies the
// same formula, so each undoes the other.
Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return {viewPoint.x, winSize_.height - viewPoint.y};
}

Vec2 Director::convertToUI(Vec2 worldPoint) const {
    return {worldPoint.x, winSize_.height - worldPoint.y};
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

// Null is ignored. The observer hears of a request at once, even one that has to wait; a second
// request in the same frame overwrites the first, so only the last is started.
void Director::replaceScene(std::shared_ptr<Scene> scene, TransitionKind kind, float duration) {
    if (!scene) {
        return;
    }
    notify(SceneEvent::Type::Replace, scene.get(), kind, duration);
    if (inAdvance_) {
        // Asked from inside a frame (an action's callback): swap once the frame's steps are done,
        // so nothing that is still iterating sees the scenes change under it.
        pendingScene_ = std::move(scene);
        pendingKind_ = kind;
        pendingDuration_ = duration;
        hasPending_ = true;
        return;
    }
    startScene(std::move(scene), kind, duration);
}

void Director::startScene(std::shared_ptr<Scene> scene, TransitionKind kind, float duration) {
    if (transition_) {
        // A new change while one plays: the one playing ends now.
        finishTransition();
    }
    if (kind == TransitionKind::None || duration <= 0 || !running_) {
        // The stage lets go of the old scene before the new one enters; running_ is null while the
        // exit hooks run.
        std::shared_ptr<Scene> old = std::move(running_);
        if (old) {
            old->onExit();
            old->cleanup();
            old.reset();
        }
        running_ = std::move(scene);
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        notify(SceneEvent::Type::Entered, running_.get(), TransitionKind::None, 0);
        if (sceneChangeCleanup_) {
            sceneChangeCleanup_();
        }
        return;
    }
    transition_ = std::make_unique<TransitionState>();
    transition_->kind = kind;
    transition_->duration = duration;
    transition_->outgoing = running_;
    transition_->incoming = scene;
    dispatcher_->touchCancelled();
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::finishTransition() {
    // Taken out first, so the hooks below see no transition and cannot finish it a second time.
    std::unique_ptr<TransitionState> t = std::move(transition_);
    if (t->outgoing) {
        t->outgoing->onExit();
        t->outgoing->cleanup();
    }
    t->outgoing.reset();
    if (t->incoming) {
        t->incoming->onEnterTransitionDidFinish();
        notify(SceneEvent::Type::Entered, t->incoming.get(), TransitionKind::None, 0);
    }
    if (sceneChangeCleanup_) {
        sceneChangeCleanup_();
    }
}

void Director::notify(SceneEvent::Type type, Scene* scene, TransitionKind kind, float duration) {
    if (observer_) {
        observer_(SceneEvent{type, scene, kind, duration});
    }
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::advance(float dt) {
    if (!animating_ || ended_) {
        return;
    }
    inAdvance_ = true;
    time_ += dt;
    ++frames_;

    // Swapped out under the lock but run without it, so a queued function may queue another; that
    // one waits for the next frame.
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard lock(queueMutex_);
        queued.swap(queue_);
    }
    for (auto& fn : queued) {
        fn();
    }

    scheduler_->update(dt);
    actions_->update(dt);

    if (transition_) {
        transition_->elapsed += dt;
        // The tolerance keeps rounding in the summed steps from costing an extra frame.
        if (transition_->elapsed + kTimeEpsilon >= transition_->duration) {
            finishTransition();
        }
    }
    inAdvance_ = false;

    // A transition started here has elapsed 0 and first ages in the next frame.
    if (hasPending_) {
        hasPending_ = false;
        startScene(std::move(pendingScene_), pendingKind_, pendingDuration_);
    }
}

void Director::drawStage(Renderer& renderer) {
    // Without a painter, a transition frame shows just running_, the incoming scene.
    if (transition_ && transitionPainter_) {
        transitionPainter_(renderer, *transition_);
        return;
    }
    if (running_) {
        running_->visit(renderer, AffineTransform::identity());
    }
}

} // namespace engine
