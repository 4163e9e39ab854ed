// Where each route of the loading scene leads: the flow setting written on the way, the scene
// entered and the transition into it. Every Route but None has an entry; any other value leads
// nowhere.
#pragma once

#include "game/common/Navigator.h"
#include "game/common/SceneId.h"

#include <optional>
#include <span>

struct RouteEntry {
    Route route = Route::None;
    // The flow setting written before the change; null when the route writes none.
    const char* settingKey = nullptr;
    bool settingValue = false;
    SceneId target = SceneId::Selection;
    Transition transition;
};

class RouteTable {
public:
    RouteTable() = delete;

    static std::span<const RouteEntry> routes();
    static std::optional<RouteEntry> find(Route route);
    // Writes the route's setting, builds its scene and hands it to the stage under the route's
    // transition. False, with nothing written or changed, for a route not in the table or a
    // target scene that is not registered (which the navigator reports as an error naming it).
    static bool perform(Route route);
};
