#include "game/shell/RouteTable.h"

#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/shell/SceneRegistry.h"

#include <array>

namespace {

using engine::TransitionKind;

constexpr std::array<Route, 12> kRoutes{{
    {1, "Show FinalScene", true, "MakeupScene", TransitionKind::Fade, 0.5f},
    {2, "Show Dressup", true, "MakeupScene", TransitionKind::Fade, 0.5f},
    {3, "Show Dressup", false, "MakeupScene", TransitionKind::Fade, 0.5f},
    {4, nullptr, false, "PluckingScene", TransitionKind::Fade, 0.5f},
    {5, nullptr, false, "ThaalScene", TransitionKind::Fade, 0.5f},
    {6, nullptr, false, "SelectionScene", TransitionKind::FlipX, 0.5f},
    {7, nullptr, false, "MehndiScene", TransitionKind::Fade, 0.5f},
    {8, nullptr, false, "CarScene", TransitionKind::Fade, 0.5f},
    {9, nullptr, false, "HairColorScene", TransitionKind::Fade, 0.5f},
    {10, nullptr, false, "ShowerScene", TransitionKind::Fade, 0.5f},
    {11, nullptr, false, "MassageScene", TransitionKind::Fade, 0.5f},
    {12, nullptr, false, "HaldiMakingScene", TransitionKind::Fade, 0.5f},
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
        return false;
    }
    const SceneRegistry::Factory target = SceneRegistry::find(route->targetScene);
    if (!target) {
        return false;
    }
    if (route->settingKey) {
        engine::SettingsStore::shared().setBool(route->settingKey, route->settingValue);
    }
    engine::Director::get().replaceScene(target(), route->transition, route->duration);
    return true;
}
