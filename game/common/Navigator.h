// The one way the game changes scenes: a scene is named by its SceneId, built by the factory its
// folder registered for that id, and handed to the stage under a transition. A change to a scene
// that is not registered is refused with one error line naming it; nothing changes then, and the
// caller can tell from the result.
//
// Registration is an explicit list (registerGameScenes() at the top of game/, called once by every
// program that runs the game), so no link can drop a scene the way self-registering statics can.
#pragma once

#include "engine/core/Director.h"
#include "game/common/Route.h"
#include "game/common/SceneId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct Transition {
    engine::TransitionKind kind = engine::TransitionKind::None;
    float duration = 0;

    static Transition none() { return {}; }
    static Transition fade(float seconds) { return {engine::TransitionKind::Fade, seconds}; }
    static Transition flipX(float seconds) { return {engine::TransitionKind::FlipX, seconds}; }
};

class Navigator {
public:
    Navigator() = delete;

    // Builds a new scene; `route` is what the loading scene is told to take (Route::None elsewhere).
    using Factory = std::function<std::shared_ptr<engine::Scene>(Route route)>;

    // Registers (or replaces) the factory of `id`; an empty factory unregisters it.
    static void add(SceneId id, Factory factory);
    // The usual case: the class's own static scene().
    template <class SceneClass> static void add(SceneId id) {
        add(id, [](Route) { return SceneClass::scene(); });
    }
    static bool isRegistered(SceneId id);
    static Factory factory(SceneId id);
    // The class names of every registered scene, in SceneId order.
    static std::vector<std::string> registeredNames();

    // A new scene of `id`, or null (with one error line naming it) when none is registered.
    static std::shared_ptr<engine::Scene> build(SceneId id, Route route = Route::None);
    // Replaces the running scene with a new one of `id`; false, with nothing changed, when it
    // cannot be built.
    static bool goTo(SceneId id, Transition transition, Route route = Route::None);
    // The way every activity leaves: the loading scene with `route`, under a fade of 0.5.
    static bool goToLoading(Route route);
};
