/*
 * Turns a route into a change of scene by way of one constant table. A route is looked up, its
 * target is checked with the navigator, its setting is stored, and only then does the navigator
 * change the scene. A new route needs just a new row here, provided its target scene is
 * registered.
 */
#include "game/shell/RouteTable.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <array>
#include <string>

namespace {

// The three studio routes share the Makeup scene and differ only in the setting they write:
// StudioDressup stores ShowDressup as true, StudioMakeup stores it as false, and StudioFinale
// stores ShowFinalScene and leaves ShowDressup as it was.
const auto kRoutes = std::to_array<RouteEntry>({
    {Route::StudioFinale, Keys::ShowFinalScene, true, SceneId::Makeup, Transition::fade(0.5f)},
    {Route::StudioDressup, Keys::ShowDressup, true, SceneId::Makeup, Transition::fade(0.5f)},
    {Route::StudioMakeup, Keys::ShowDressup, false, SceneId::Makeup, Transition::fade(0.5f)},
    {Route::Plucking, nullptr, false, SceneId::Plucking, Transition::fade(0.5f)},
    {Route::Thaal, nullptr, false, SceneId::Thaal, Transition::fade(0.5f)},
    {Route::Hub, nullptr, false, SceneId::Selection, Transition::flipX(0.5f)},
    {Route::Mehndi, nullptr, false, SceneId::Mehndi, Transition::fade(0.5f)},
    {Route::Car, nullptr, false, SceneId::Car, Transition::fade(0.5f)},
    {Route::HairColor, nullptr, false, SceneId::HairColor, Transition::fade(0.5f)},
    {Route::Shower, nullptr, false, SceneId::Shower, Transition::fade(0.5f)},
    {Route::Massage, nullptr, false, SceneId::Massage, Transition::fade(0.5f)},
    {Route::HaldiMaking, nullptr, false, SceneId::HaldiMaking, Transition::fade(0.5f)},
});

} // namespace

std::span<const RouteEntry> RouteTable::routes() {
    return kRoutes;
}

// Returns a copy of the first match, so a second row for the same route would never be reached.
std::optional<RouteEntry> RouteTable::find(Route route) {
    for (const RouteEntry& entry : kRoutes) {
        if (entry.route == route) {
            return entry;
        }
    }
    return std::nullopt;
}

bool RouteTable::perform(Route route) {
    const std::optional<RouteEntry> entry = find(route);
    if (!entry) {
        engine::Log::error("route " + std::to_string(routeNumber(route)) +
                           " does not exist; the loading scene stays");
        return false;
    }
    // Checked before the setting is written, so that a route that cannot be taken leaves no flag
    // behind for a later scene to read.
    if (!Navigator::isRegistered(entry->target)) {
        Navigator::build(entry->target); // says which scene is missing
        return false;
    }
    // Written first: the scene entered reads it while it is set up.
    if (entry->settingKey) {
        engine::SettingsStore::shared().setBool(entry->settingKey, entry->settingValue);
    }
    return Navigator::goTo(entry->target, entry->transition);
}
