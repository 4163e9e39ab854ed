#include "game/ceremony/CeremonyScenes.h"

#include "game/ceremony/CarScene.h"
#include "game/ceremony/ThaalScene.h"
#include "game/common/Navigator.h"

void registerCeremonyScenes() {
    Navigator::add<ThaalScene>(SceneId::Thaal);
    Navigator::add<CarScene>(SceneId::Car);
}
