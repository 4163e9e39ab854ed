// The stage: runs one scene, replaces it (at once or under a timed transition), owns the
// scheduler, the action manager and the input dispatcher, and advances game time only when told
// to through advance(dt) — fixed steps in tests and scripted runs, real time in the app.
//
// Transitions: the incoming scene enters the stage at the start (its actions run from then on),
// both scenes are on the stage while it plays, touches are not delivered, and at the end the
// outgoing scene leaves and is discarded and the incoming scene's entry-finished hook runs.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

enum class TransitionKind { None, Fade, FlipX, CrossFade };
const char* transitionName(TransitionKind kind); // "none", "fade", "flip", "crossfade"

struct TransitionState {
    TransitionKind kind = TransitionKind::None;
    float duration = 0;
    double elapsed = 0;
    std::shared_ptr<Scene> outgoing;
    std::shared_ptr<Scene> incoming;
    float progress() const; // 0..1
};

class Director {
public:
    // The one stage of the process. Never destroyed, so nodes may reach it from destructors.
    static Director& get();

    // Drops every scene, action, callback and listener and restores the start state (tests).
    void reset();

    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene, TransitionKind kind = TransitionKind::None,
                      float duration = 0);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }
    const TransitionState* transition() const { return transition_.get(); }

    // Window size in points (the app and tests set it).
    Size getWinSize() const { return winSize_; }
    void setWinSize(Size size);
    // View points are y-down from the window's top-left; world points are y-up from the lower left.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 worldPoint) const;

    // Background / foreground: no frame updates while stopped (audio is not touched).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Ends the game: the app closes once the current frame is done.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Runs `fn` on the main thread at the start of the next frame. Safe from any thread.
    void runOnMainThread(std::function<void()> fn);

    // One frame: queued functions, timers and actions, transition progress, scene swaps.
    void advance(float dt);
    double getTime() const { return time_; }
    uint64_t getFrameCount() const { return frames_; }

    // Draws the stage (both scenes while a transition plays) with a renderer.
    void drawStage(Renderer& renderer);

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    EventDispatcher& dispatcher() { return *dispatcher_; }

    // Told when a scene change starts and when a scene's entry transition has finished.
    struct SceneEvent {
        enum class Type { Replace, Entered } type;
        Scene* scene;
        TransitionKind transition;
        float duration;
    };
    void setSceneObserver(std::function<void(const SceneEvent&)> observer) {
        observer_ = std::move(observer);
    }

    // Run each time a scene has been entered and the one before it is gone (the renderer's module
    // installs the release of pictures no longer shown); kept across reset().
    void setSceneChangeCleanup(std::function<void()> cleanup) { sceneChangeCleanup_ = std::move(cleanup); }

    // Drawing of a transition frame, installed by the renderer's module.
    using TransitionPainter = std::function<void(Renderer&, const TransitionState&)>;
    void setTransitionPainter(TransitionPainter painter) { transitionPainter_ = std::move(painter); }

private:
    Director();
    void startScene(std::shared_ptr<Scene> scene, TransitionKind kind, float duration);
    void finishTransition();
    void notify(SceneEvent::Type type, Scene* scene, TransitionKind kind, float duration);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::shared_ptr<Scene> running_;
    std::unique_ptr<TransitionState> transition_;
    std::shared_ptr<Scene> pendingScene_;
    TransitionKind pendingKind_ = TransitionKind::None;
    float pendingDuration_ = 0;
    bool hasPending_ = false;
    bool inAdvance_ = false;

    Size winSize_{640, 960};
    bool animating_ = true;
    bool ended_ = false;
    double time_ = 0;
    uint64_t frames_ = 0;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::function<void(const SceneEvent&)> observer_;
    TransitionPainter transitionPainter_;
    std::function<void()> sceneChangeCleanup_;
};

} // namespace engine
