/*
 * Ties the four salon activities to their scene ids in the navigator, so each is registered under
 * its own id.
 */
#include "game/salon/SalonScenes.h"

#include "game/common/Navigator.h"
#include "game/salon/MassageScene.h"
#include "game/salon/PluckingScene.h"
#include "game/salon/ShowerScene.h"
#include "game/salon/SpaScene.h"

void registerSalonScenes() {
    Navigator::add<PluckingScene>(SceneId::Plucking);
    Navigator::add<MassageScene>(SceneId::Massage);
    Navigator::add<ShowerScene>(SceneId::Shower);
    Navigator::add<SpaScene>(SceneId::Spa);
}
