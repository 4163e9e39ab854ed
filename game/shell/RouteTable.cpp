#include "game/shell/RouteTable.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <array>
#include <string>

namespace {

const std::array<Route, 12> kRoutes{{
    {1, Keys::ShowFinalScene, true, SceneId::Makeup, Transition::fade(0.5f)},
    {2, Keys::ShowDressup, true, SceneId::Makeup, Transition::fade(0.5f)},
    {3, Keys::ShowDressup, false, SceneId::Makeup, Transition::fade(0.5f)},
    {4, nullptr, false, SceneId::Plucking, Transition::fade(0.5f)},
    {5, nullptr, false, SceneId::Thaal, Transition::fade(0.5f)},
    {6, nullptr, false, SceneId::Selection, Transition::flipX(0.5f)},
    {7, nullptr, false, SceneId::Mehndi, Transition::fade(0.5f)},
    {8, nullptr, false, SceneId::Car, Transition::fade(0.5f)},
    {9, nullptr, false, SceneId::HairColor, Transition::fade(0.5f)},
    {10, nullptr, false, SceneId::Shower, Transition::fade(0.5f)},
    {11, nullptr, false, SceneId::Massage, Transition::fade(0.5f)},
    {12, nullptr, false, SceneId::HaldiMaking, Transition::fade(0.5f)},
}};

} // namespace

std::span<const Route> RouteTable::routes() {
    return kRoutes;
}

std::optional<Route> RouteTable::find(int routeId) {
    for (const Route& route : kRoutes) {
        if (route.id == routeId) {
            return route;
        }
    }
    return std::nullopt;
}

bool RouteTable::perform(int routeId) {
    const std::optional<Route> route = find(routeId);
    if (!route) {
        engine::Log::error("route " + std::to_string(routeId) + " does not exist; the loading scene stays");
        return false;
    }
    if (!Navigator::isRegistered(route->target)) {
        Navigator::build(route->target); // says which scene is missing
        return false;
    }
    // Written first: the scene entered reads it while it is set up.
    if (route->settingKey) {
        engine::SettingsStore::shared().setBool(route->settingKey, route->settingValue);
    }
    return Navigator::goTo(route->target, route->transition);
}
