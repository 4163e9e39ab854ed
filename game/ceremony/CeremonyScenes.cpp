#include "game/ceremony/CeremonyScenes.h"

#include "game/ceremony/ThaalScene.h"
#include "game/common/Navigator.h"

void registerCeremonyScenes() {
    Navigator::add<ThaalScene>(SceneId::Thaal);
}
