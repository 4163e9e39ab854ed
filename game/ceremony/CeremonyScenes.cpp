/*
 * Adds the ceremony scenes to the Navigator, each class under its own SceneId. registerGameScenes
 * calls this with the other groups; a new ceremony scene needs its own line here.
 */
#include "game/ceremony/CeremonyScenes.h"

#include "game/ceremony/CarScene.h"
#include "game/ceremony/HairColorScene.h"
#include "game/ceremony/HaldiMakingScene.h"
#include "game/ceremony/MehndiScene.h"
#include "game/ceremony/MehndiWashScene.h"
#include "game/ceremony/ThaalScene.h"
#include "game/common/Navigator.h"

void registerCeremonyScenes() {
    Navigator::add<ThaalScene>(SceneId::Thaal);
    Navigator::add<MehndiScene>(SceneId::Mehndi);
    Navigator::add<MehndiWashScene>(SceneId::MehndiWash);
    Navigator::add<HairColorScene>(SceneId::HairColor);
    Navigator::add<HaldiMakingScene>(SceneId::HaldiMaking);
    Navigator::add<CarScene>(SceneId::Car);
}
