// velmora --autoplay: the game playing itself as a person would, through touches and the back
// key only. From the application start it presses play, takes each of the hub's seven buttons in
// turn, plays every activity of that chain and the studio's stages to the finale's photo, and
// goes back to the main menu through the main-menu dialog; --rounds repeats the whole tour.
//
// It finds what to touch in the running scene's node tree (pictures, tags, classes), so it keeps
// working when art or layout change. With --out it runs headless and writes the script runner's
// records into DIR, plus autoplay.jsonl (the chains, the scenes entered with the flow keys of the
// settings store at that moment, the studio's stages, the choices made) and a screenshot of each
// scene's key moments in the first round. Without --out it plays in a window at a watchable pace.
#pragma once

#include "game/common/Route.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct AutoplayOptions {
    std::string outDir; // empty: a demo in a window
    int width = 640;
    int height = 960;
    uint32_t seed = 1;
    int rounds = 1;
    // Hub buttons by their route, in the order played; empty: all seven in the game's play order.
    std::vector<Route> buttons;
    bool shots = true; // screenshots of the key moments (recorded runs)
};

// The hub's buttons in the order the tour takes them: the whole chain first, then its later
// entries, the car, and the studio's three direct ways.
struct HubButton {
    Route route; // the button's tag is its number
    const char* name;
};
const std::vector<HubButton>& hubButtons();

// 0 when every chain was played to its end; 1 when the player got stuck (the reason on stderr
// and in autoplay.jsonl) or the run could not be set up.
int runAutoplay(const AutoplayOptions& options);

} // namespace app
