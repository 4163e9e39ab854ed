#include "game/salon/SalonScenes.h"

#include "game/common/Navigator.h"

void registerSalonScenes() {
    // Each scene of this folder is added here with its SceneId as it is built.
}
