// The routes the loading scene can take: for each route id the flow setting written on the way,
// the scene entered and the transition into it. These twelve are the only ones; any other id
// leads nowhere.
//
// Target scenes are found by class name in the scene registry when a route is taken, so a route
// works as soon as its scene's source is part of the game, and does nothing until then.
#pragma once

#include "engine/core/Director.h"

#include <optional>
#include <span>

struct Route {
    int id = 0;
    // The flow setting written before the change; null when the route writes none.
    char const* settingKey = nullptr;
    bool settingValue = false;
    char const* targetScene = "";
    engine::TransitionKind transition = engine::TransitionKind::Fade;
    float duration = 0.5f;
};

class RouteTable {
public:
    RouteTable() = delete;

    static std::span<const Route> routes();
    static std::optional<Route> find(int routeId);
    // Writes the route's setting, builds its scene and hands it to the stage under the route's
    // transition. False, with nothing written or changed, for an unknown id or a target scene
    // that is not part of the game.
    static bool perform(int routeId);
};
