#include "game/common/Fireworks.h"

#include "engine/particles/ParticleSystem.h"
#include "game/common/Screen.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"

namespace {

// One firework at a design point; left unscaled, as the effect's own sizes are what it shows.
void addFirework(engine::Node* layer, float x, float y) {
    Screen::place(layer, engine::ParticleSystem::create("FinalScene/fireworks.plist"), {.at = design(x, y)})
        ->setAutoRemoveOnFinish(true); // bursts repeat for as long as a scene is open
}

void addFireworkLater(engine::Node* layer, double delay, float x, float y) {
    TimedSteps::after(layer, delay, [layer, x, y] { addFirework(layer, x, y); });
}

} // namespace

void Fireworks::showBurst(engine::Node* layer) {
    Sfx::playsoundeffect("mfx/fireworks.mp3", false);
    addFirework(layer, 120, 790);
    addFireworkLater(layer, 0.7, 550, 540);
    addFireworkLater(layer, 1.15, 230, 300);
}
