#include "game/studio/StudioScenes.h"

#include "game/common/Navigator.h"

void registerStudioScenes() {
    // Each scene of this folder is added here with its SceneId as it is built.
}
