// Every scene of the game by one typed identity, with the class name it answers to (what scripted
// runs start from with --start and what the records show). This list is the only place a scene's
// name is spelled: each scene's className() returns sceneName() of its id, and a folder registers
// the scenes it builds against these ids.
#pragma once

#include <optional>
#include <span>
#include <string_view>

enum class SceneId {
    Splash,
    MainMenu,
    Selection,
    Loading,
    Makeup,
    Plucking,
    Thaal,
    Mehndi,
    MehndiWash,
    Car,
    HairColor,
    Shower,
    Massage,
    HaldiMaking,
    Spa,
};

// "ThaalScene" for SceneId::Thaal, and so on.
const char* sceneName(SceneId id);
std::optional<SceneId> sceneNamed(std::string_view name);
// The studio's finale, a stage of the studio scene that the flow keys and the records name by its
// own class name, "FinalScene", as if it were a scene.
const char* finaleName();
// Every id, in the order above.
std::span<const SceneId> allScenes();
