/*
 * Keeps one table of scene factories, indexed by the number of the scene's id, and changes scenes
 * through it. goTo() has build() look up and run the factory, and touches the running scene only
 * once a new one exists.
 */
#include "game/common/Navigator.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <array>

namespace {

// Built on first use, so a registration made during static start-up would still find the table
// ready.
std::array<Navigator::Factory, 64>& factories() {
    static std::array<Navigator::Factory, 64> registered;
    return registered;
}

size_t slot(SceneId id) {
    return static_cast<size_t>(id);
}

} // namespace

void Navigator::add(SceneId id, Factory factory) {
    // at() throws for an id numbered 64 or higher, here and in the lookups.
    factories().at(slot(id)) = std::move(factory);
}

bool Navigator::isRegistered(SceneId id) {
    return static_cast<bool>(factories().at(slot(id)));
}

Navigator::Factory Navigator::factory(SceneId id) {
    return factories().at(slot(id));
}

std::vector<std::string> Navigator::registeredNames() {
    std::vector<std::string> names;
    for (SceneId id : allScenes()) {
        if (isRegistered(id)) {
            names.emplace_back(sceneName(id));
        }
    }
    return names;
}

std::shared_ptr<engine::Scene> Navigator::build(SceneId id, Route route) {
    const Factory& make = factories().at(slot(id));
    if (!make) {
        engine::Log::errorOnce(std::string("scene:") + sceneName(id),
                               std::string("no scene is registered as ") + sceneName(id) +
                                   "; the change to it is not made");
        return nullptr;
    }
    // A registered factory can still return null, as when a layer's set-up fails; goTo() refuses
    // that change too, without the error line above.
    return make(route);
}

bool Navigator::goTo(SceneId id, Transition transition, Route route) {
    auto scene = build(id, route);
    if (!scene) {
        return false;
    }
    engine::Director::get().replaceScene(std::move(scene), transition.kind, transition.duration);
    return true;
}

bool Navigator::goToLoading(Route route) {
    return goTo(SceneId::Loading, Transition::fade(0.5f), route);
}
