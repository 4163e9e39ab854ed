/*
 * Keeps a map from class name to scene factory, filled while the program's static objects are set
 * up and searched by name afterwards.
 */
#include "game/shell/SceneRegistry.h"

#include <algorithm>
#include <map>

namespace {
// Built on first use, so it is ready whichever source file registers its scene first.
std::map<std::string, SceneRegistry::Factory>& registry() {
    static std::map<std::string, SceneRegistry::Factory> factories;
    return factories;
}
} // namespace

// A name added twice keeps the later factory. The constant result lets the macro register through
// a variable's initialiser.
bool SceneRegistry::add(const std::string& name, Factory factory) {
    registry()[name] = std::move(factory);
    return true;
}

SceneRegistry::Factory SceneRegistry::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? Factory{} : it->second;
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : registry()) {
        out.push_back(name);
    }
    return out;
}
