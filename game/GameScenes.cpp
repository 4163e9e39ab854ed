/*
 * Calls each scene group's registration function, then gives the shared texture cache
 * MultiRes::pictureScale as its scale rule, so both are set before a scene loads pictures.
 */
#include "game/GameScenes.h"

#include "engine/render/TextureCache.h"
#include "game/ceremony/CeremonyScenes.h"
#include "game/common/MultiRes.h"
#include "game/finale/FinaleScenes.h"
#include "game/salon/SalonScenes.h"
#include "game/shell/ShellScenes.h"
#include "game/studio/StudioScenes.h"

void registerGameScenes() {
    registerShellScenes();
    registerSalonScenes();
    registerCeremonyScenes();
    registerFinaleScenes();
    registerStudioScenes();
    engine::TextureCache::shared().setScaleRule(MultiRes::pictureScale);
}
