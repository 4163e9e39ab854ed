// What a player does over and over in this game, built on the Player: press a button when it
// shows, pick a thumbnail, carry a tool onto a target, rub a tool over an area until the screen
// says it is done. And the list of how each scene is played.
#pragma once

#include "app/autoplay/Player.h"

#include <string>
#include <string_view>

namespace app::autoplay {

using Finder = std::function<engine::Node*()>;
using Done = std::function<bool()>;

// Finds the shown, reachable node with this picture (or picture part) each time it is called.
Finder byPicture(Player& p, std::string path);
Finder byPart(Player& p, std::string part);

// `r` shrunk by the fractions `fx` and `fy` of its size on each side.
engine::Rect inset(engine::Rect r, float fx, float fy);

// The screen's next button, shown and reachable; null while there is none.
engine::Node* nextButton(const Player& p);
inline bool nextShown(const Player& p) {
    return nextButton(p) != nullptr;
}

// Says no to the rate dialog when it shows within `within` seconds; true when it did.
bool dismissRateDialog(Player& p, double within);
// Waits for the pulsing next button of the screen and presses it.
void pressNext(Player& p, double timeout = 10);
// Waits for `find` to show and come to rest, then taps it.
void tapWhenStill(Player& p, const Finder& find, const std::string& what, double timeout = 10);
// Taps one of the reachable thumbnails whose pictures hold `part` (the player's own choice);
// the number of the one tapped, counted from 0 in drawing order.
int tapOneOf(Player& p, std::string_view part, const std::string& what, const engine::Node* root = nullptr);

// Presses the tool where it rests and carries it in `moves` moves to `to`, then lets go; tries
// again (up to three times) while `done` does not hold within `settle` seconds.
void carry(Player& p, const Finder& tool, const std::function<engine::Vec2()>& to, const Done& done,
           const std::string& what, int moves = 24, double settle = 1.5);

// Presses the tool and rubs it back and forth over `area` (seen through `aim`: the offset from the
// finger to where the tool works) until `done`, picking it up again when a stroke runs long;
// Stuck after `maxMoves` moves. A tool that never rests (a hand showing how) is taken on the move.
void rub(Player& p, const Finder& tool, const std::function<engine::Rect()>& area, const Done& done,
         const std::string& what, engine::Vec2 aim = {0, 0}, int maxMoves = 4000, bool restFirst = true);

// A zig-zag over `area`: point `i` of rows `step` apart.
engine::Vec2 zigzag(const engine::Rect& area, int i, float step = 14);

// The scenes the player knows how to play. Each returns once it has left its scene (pressed the
// button that leaves, or finished the step after which the scene moves on by itself).
using Strategy = void (*)(Player&);
Strategy strategyFor(SceneId scene);

// Per part of the game (their own files).
void playThaal(Player& p);
void playMehndi(Player& p);
void playMehndiWash(Player& p);
void playHairColor(Player& p);
void playHaldiMaking(Player& p);
void playCar(Player& p);
void decorateCar(Player& p, const engine::Node* carLayer);
void playStudio(Player& p);
void playPlucking(Player& p);
void playMassage(Player& p);
void playSpa(Player& p);
void playShower(Player& p);

} // namespace app::autoplay
