/*
 * Plays one sound and sets off three fireworks on a layer, the first at once and the others after
 * 0.7 and 1.15 seconds.
 */
#include "game/shell/Fireworks.h"

#include "engine/actions/Action.h"
#include "engine/particles/ParticleSystem.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Sfx.h"

namespace {

// One firework at a design point; left unscaled, as the effect's own sizes are what it shows.
void addFirework(engine::Node* layer, float x, float y) {
    auto firework = engine::ParticleSystem::create("FinalScene/fireworks.plist");
    firework->setPosition(MultiRes::getMultiResX(x), MultiRes::getMultiResY(y));
    layer->addChild(firework, 0);
}

// The delay is an action of the layer itself, so the bare pointer it captures is used only by an
// action that the layer is running.
void addFireworkLater(engine::Node* layer, double delay, float x, float y) {
    layer->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create([layer, x, y] { addFirework(layer, x, y); })));
}

} // namespace

void Fireworks::showBurst(engine::Node* layer) {
    Sfx::playsoundeffect("mfx/fireworks.mp3", false);
    addFirework(layer, 120, 790);
    addFireworkLater(layer, 0.7, 550, 540);
    addFireworkLater(layer, 1.15, 230, 300);
}
