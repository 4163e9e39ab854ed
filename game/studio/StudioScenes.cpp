/*
 * Registers MakeupScene with the navigator under the Makeup scene id.
 */
#include "game/studio/StudioScenes.h"

#include "game/common/Navigator.h"
#include "game/studio/MakeupScene.h"

void registerStudioScenes() {
    Navigator::add<MakeupScene>(SceneId::Makeup);
}
