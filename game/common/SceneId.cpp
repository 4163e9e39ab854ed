/*
 * Ties each scene id to its class name in one compile-time table. Turning an id into a name is a
 * direct index, which is why the row order is checked at compile time; turning a name into an id
 * is a scan of the rows.
 */
#include "game/common/SceneId.h"

#include <array>
#include <utility>

namespace {

constexpr auto kScenes = std::to_array<std::pair<SceneId, const char*>>({
    {SceneId::Splash, "SplashScene"},
    {SceneId::MainMenu, "MainMenuScene"},
    {SceneId::Selection, "SelectionScene"},
    {SceneId::Loading, "LoadingScene"},
    {SceneId::Makeup, "MakeupScene"},
    {SceneId::Plucking, "PluckingScene"},
    {SceneId::Thaal, "ThaalScene"},
    {SceneId::Mehndi, "MehndiScene"},
    {SceneId::MehndiWash, "MehndiWashScene"},
    {SceneId::Car, "CarScene"},
    {SceneId::HairColor, "HairColorScene"},
    {SceneId::Shower, "ShowerScene"},
    {SceneId::Massage, "MassageScene"},
    {SceneId::HaldiMaking, "HaldiMakingScene"},
    {SceneId::Spa, "SpaScene"},
});

constexpr std::array<SceneId, kScenes.size()> ids() {
    std::array<SceneId, kScenes.size()> out{};
    for (size_t i = 0; i < kScenes.size(); ++i) {
        out[i] = kScenes[i].first;
    }
    return out;
}

// Has static storage, so the span allScenes() hands out stays valid for the whole run.
constexpr auto kIds = ids();

// The table is in enum order, so an id is its own index.
constexpr bool inEnumOrder() {
    for (size_t i = 0; i < kScenes.size(); ++i) {
        if (static_cast<size_t>(kScenes[i].first) != i) {
            return false;
        }
    }
    return true;
}
// Swapping two rows stops the build, but a missing last row does not: an id added at the end of
// the enum needs its row here, or it is named "UnknownScene" and left out of allScenes().
static_assert(inEnumOrder(), "the scene names must be listed in the order of SceneId");

} // namespace

const char* sceneName(SceneId id) {
    const auto index = static_cast<size_t>(id);
    return index < kScenes.size() ? kScenes[index].second : "UnknownScene";
}

std::optional<SceneId> sceneNamed(std::string_view name) {
    for (const auto& [id, sceneClass] : kScenes) {
        // The match is exact, case included; "FinalScene" has no row, so it yields nullopt.
        if (name == sceneClass) {
            return id;
        }
    }
    return std::nullopt;
}

const char* finaleName() {
    return "FinalScene";
}

std::span<const SceneId> allScenes() {
    return kIds;
}
