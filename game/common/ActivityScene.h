// The base of every activity scene (the makeup studio and its car, spa, plucking, massage, shower,
// hair colour, haldi making, mehndi wash): what each of them does the same way lives here once, so a
// scene file holds only what its own description lists.
//
// - A scene is built only when its set-up succeeds: `scene()` is `sceneOf<T>()`, null when init()
//   refuses (a data file it cannot be built without), so the change is not made.
// - `finishSetUp(options)` is the end of set-up every activity shares: the dialog layer that
//   answers the back key with the main-menu dialog, the in-game settings menu, "Was In GamePlay",
//   full effects volume and the scene's one touch listener (these three unless the options say not).
// - Touches reach the overridable handlers below while the touch switch is on; while it is off a
//   new touch is not claimed (a touch already claimed goes on to its end).
// - Once the transition into the scene has finished, the host is asked for an interstitial
//   (unless the options say not).
// - Design lengths and points in window pixels, by the design frame's rules: X(), Y(), avg(),
//   designPoint() (Screen's design()/pixels() place elements).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "game/common/Route.h"
#include "game/common/SceneId.h"

#include <functional>
#include <memory>

namespace engine {
struct Touch;
}

class DialogHelper;
class SettingsButton;

struct ActivitySetUp {
    int dialogZ = 30;   // the dialog layer (tag 777)
    int settingsZ = 15; // the in-game settings menu
    // The settings menu's camera button, for the screens that offer a photo (the studio).
    std::function<void()> camera;
    bool touchEnabled = true; // the touch switch at the start
    bool interstitial = true; // asked for once the scene has come in
    // "Was In GamePlay", full effects volume and the touch listener. The car sets none of them: it
    // is dressed through its menus and table alone, and is also a layer of the studio.
    bool gamePlay = true;
};

class ActivityScene : public engine::Layer {
public:
    // A new scene holding one new, set-up T; null when its set-up fails.
    template <class T> static std::shared_ptr<engine::Scene> sceneOf() {
        return engine::Scene::withLayer<T>();
    }

    void onEnterTransitionDidFinish() override;

    // The touch switch: off while an animation must not be interrupted.
    void enableTouch() { touchEnabled_ = true; }
    void disableTouch() { touchEnabled_ = false; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool touchEnabled() const { return touchEnabled_; }

    // A began as the scene's listener takes it: not claimed while the switch is off, else what
    // onTouchBegan answers.
    bool beginTouch(const engine::Touch& touch) { return touchEnabled_ && onTouchBegan(touch); }

    // The single touch's handlers; a began that returns true claims the touch. A cancelled touch
    // ends like a lifted one unless a scene says otherwise.
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);

    // Borrowed from the scene graph; set by finishSetUp.
    DialogHelper* dialogHelper = nullptr;
    SettingsButton* settingsButton = nullptr;

protected:
    void finishSetUp(const ActivitySetUp& setUp = {});
    // The one touch listener alone, for a scene without the rest of finishSetUp (the mehndi wash).
    void listenToTouches();
    // How every activity's next button leaves: the button sound, then the loading scene that
    // takes `route`.
    static void goOnBy(Route route);

    static float X(float v);
    static float Y(float v);
    static float avg(float v);
    static engine::Vec2 designPoint(engine::Vec2 point) { return {X(point.x), Y(point.y)}; }

private:
    bool touchEnabled_ = true;
    bool interstitial_ = false;
};
