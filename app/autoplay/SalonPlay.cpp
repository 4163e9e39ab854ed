// The salon activities as a player does them: plucking, massage, spa and shower.
#include "app/autoplay/Moves.h"
#include "engine/core/Node.h"

namespace app::autoplay {

void playPlucking(Player& p) {
    p.stuck("plucking is not played yet");
}

void playMassage(Player& p) {
    p.stuck("massage is not played yet");
}

void playSpa(Player& p) {
    p.stuck("spa is not played yet");
}

void playShower(Player& p) {
    p.stuck("shower is not played yet");
}

} // namespace app::autoplay
