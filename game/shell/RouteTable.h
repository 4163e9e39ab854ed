// The routes the loading scene can take: for each route id the flow setting written on the way,
// the scene entered and the transition into it. These twelve are the only ones; any other id
// leads nowhere.
#pragma once

#include "game/common/Navigator.h"
#include "game/common/SceneId.h"

#include <optional>
#include <span>

struct Route {
    int id = 0;
    // The flow setting written before the change; null when the route writes none.
    const char* settingKey = nullptr;
    bool settingValue = false;
    SceneId target = SceneId::Selection;
    Transition transition;
};

class RouteTable {
public:
    RouteTable() = delete;

    static std::span<const Route> routes();
    static std::optional<Route> find(int routeId);
    // Writes the route's setting, builds its scene and hands it to the stage under the route's
    // transition. False, with nothing written or changed, for an unknown id or a target scene
    // that is not registered (which the navigator reports as an error naming it).
    static bool perform(int routeId);
};
