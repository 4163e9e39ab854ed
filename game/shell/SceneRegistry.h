// The game's scene classes by name, so a scripted run can start from any of them
// (`--start MainMenuScene`). Each scene class registers itself at the bottom of its own source
// with VELMORA_REGISTER_SCENE(ClassName); nothing else needs editing when a scene is added.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class SceneRegistry {
public:
    using Factory = std::function<std::shared_ptr<engine::Scene>()>;

    static bool add(const std::string& name, Factory factory);
    // The factory of `name`, or an empty function when no scene class has that name.
    static Factory find(const std::string& name);
    // Every registered name, sorted.
    static std::vector<std::string> names();
};

#define VELMORA_REGISTER_SCENE(ClassName)                                                                    \
    namespace {                                                                                              \
    [[maybe_unused]] const bool registered##ClassName =                                                      \
        SceneRegistry::add(#ClassName, [] { return ClassName::scene(); });                                   \
    }
