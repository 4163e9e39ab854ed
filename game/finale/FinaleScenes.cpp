#include "game/finale/FinaleScenes.h"

#include "game/common/Navigator.h"

void registerFinaleScenes() {
    // Each scene of this folder is added here with its SceneId as it is built.
}
