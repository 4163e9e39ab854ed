/*
 * Opens a session, settles which hub buttons to press, starts the game and plays one chain for
 * each button in each round. A chain starts on the main menu and has to end there, because the
 * next one begins with the same taps. Between those points the names of the scenes that appear
 * steer the play: each is looked up for a strategy until the makeup scene hands over to the studio
 * player. Getting stuck travels up as an exception to runAutoplay(), which turns it into an exit
 * status after finishing the session and closing the log.
 */
#include "app/Autoplay.h"

#include "app/GameStart.h"
#include "app/RunSession.h"
#include "app/SignalStop.h"
#include "app/autoplay/Moves.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <cstdio>
#include <filesystem>

namespace app {

using autoplay::Player;

// The order here is the default order of play, and the names are also what --chain is matched
// against. The list is built on the first call and lives as long as the program, so callers may
// keep the reference.
const std::vector<HubButton>& hubButtons() {
    static const std::vector<HubButton> buttons = {
        {Route::Thaal, "mehndi"},         {Route::Plucking, "spa"},
        {Route::HairColor, "haircolor"},  {Route::Car, "car"},
        {Route::StudioFinale, "wedding"}, {Route::StudioDressup, "dressup"},
        {Route::StudioMakeup, "makeup"}};
    return buttons;
}

namespace {

// The main menu, as it is after the splash or on a return from gameplay (the rate dialog closed).
void fromMainMenuToHub(Player& p) {
    autoplay::dismissRateDialog(p, 1.2);
    p.shot("menu");
    autoplay::tapWhenStill(
        p,
        [&p]() -> engine::Node* {
            return p.first([](const engine::Node& n) {
                return n.kind() == std::string_view("button") && n.picturePath() == "MainMenuScene/play.png";
            });
        },
        "the play button");
    p.waitForScene(SceneId::Selection, 5);
}

// Gives back a search, not a node: the tree is looked through again at each call, so no pointer is
// kept while the buttons move. The search holds a reference to the player and must not outlive it.
// Requiring a menu as the parent leaves out buttons elsewhere that carry the same tag.
autoplay::Finder hubButton(Player& p, Route route) {
    const int tag = routeNumber(route);
    return [&p, tag]() -> engine::Node* {
        return p.first([tag](const engine::Node& n) {
            return n.kind() == std::string_view("button") && n.getTag() == tag && n.getParent() &&
                   n.getParent()->kind() == std::string_view("menu");
        });
    };
}

void pressHubButton(Player& p, Route route) {
    // The buttons fly in one after another; the player looks once they have all arrived.
    for (const HubButton& b : hubButtons()) {
        // This goes through the whole table, even when the run plays only some of the buttons.
        p.settles(hubButton(p, b.route), 3);
    }
    const autoplay::Finder button = hubButton(p, route);
    // The tap below dereferences the search result without a null test, so it depends on this wait
    // having found the button.
    p.waitStill(button, 5, engine::format("the hub's button %d", routeNumber(route)));
    p.shot("hub");
    p.think();
    p.tap(*button());
}

// Back to the main menu from wherever the chain ended: the back key offers the main-menu dialog.
void leaveToMainMenu(Player& p) {
    p.think();
    p.back();
    // The yes picture counts only while the main-menu dialog's own picture is there, so a yes
    // button of some other dialog is not pressed by mistake.
    const autoplay::Finder yes = [&p]() -> engine::Node* {
        return p.picture("Dialogs/mainmenudialog.png") ? p.picture("Dialogs/yes.png") : nullptr;
    };
    p.waitStill(yes, 3, "the main-menu dialog");
    p.shot("main-menu-dialog");
    p.think();
    p.tap(*yes());
    p.waitForScene(SceneId::MainMenu, 5);
}

void playChain(Player& p, const HubButton& button) {
    fromMainMenuToHub(p);
    pressHubButton(p, button.route);
    // Loading scenes use up the 40 as well, since continue still advances the counter. The bound
    // makes a chain that circles among its scenes end as stuck.
    for (int scenes = 0; scenes < 40; ++scenes) {
        const std::string scene = p.waitForNewScene(15);
        // A name that matches no known scene gives an empty optional. That equals neither Loading
        // nor Makeup, so it falls through to the null strategy and is reported by name.
        const std::optional<SceneId> id = sceneNamed(scene);
        if (id == SceneId::Loading) {
            continue;
        }
        if (id == SceneId::Makeup) {
            autoplay::playStudio(p);
            leaveToMainMenu(p);
            return;
        }
        autoplay::Strategy play = id ? autoplay::strategyFor(*id) : nullptr;
        if (!play) {
            // The call after this block uses the pointer unconditionally, so stuck() must not
            // return.
            p.stuck("no way known to play " + scene);
        }
        play(p);
    }
    p.stuck("the chain never reached the studio");
}

} // namespace

int runAutoplay(const AutoplayOptions& options) {
    SessionOptions sessionOptions;
    sessionOptions.outDir = options.outDir;
    sessionOptions.width = options.width;
    sessionOptions.height = options.height;
    sessionOptions.seed = options.seed;
    std::string error;
    std::unique_ptr<RunSession> session = RunSession::open(sessionOptions, error);
    if (!session) {
        engine::Log::error("velmora: " + error +
                           (options.outDir.empty() ? " (without a display, give --out DIR)" : ""));
        return 1;
    }
    // Stays null for a run without an output folder; the player is given the null pointer then.
    std::FILE* log = nullptr;
    if (!options.outDir.empty()) {
        const std::string path = (std::filesystem::path(options.outDir) / "autoplay.jsonl").string();
        log = std::fopen(path.c_str(), "w");
        if (!log) {
            engine::Log::error("velmora: cannot write " + path);
            return 1;
        }
    }

    std::vector<HubButton> order;
    if (options.buttons.empty()) {
        order = hubButtons();
    } else {
        // The outer loop follows the options, so the order asked for and any repeats are kept:
        // car, spa, car plays three chains in that order.
        for (Route route : options.buttons) {
            for (const HubButton& b : hubButtons()) {
                if (b.route == route) {
                    order.push_back(b);
                }
            }
        }
    }

    Player p(*session, options.seed, log);
    int status = 0;
    try {
        p.setChain("start");
        runGame();
        p.waitForScene(SceneId::Splash, 1);
        p.shot("splash");
        p.waitForScene(SceneId::MainMenu, 6);
        for (int round = 1; round <= options.rounds; ++round) {
            // Later rounds repeat the same scenes, so only the first one takes pictures.
            p.setShooting(options.shots && round == 1);
            for (const HubButton& button : order) {
                p.setChain(button.name);
                p.note({{"event", "chain"},
                        {"round", round},
                        {"button", button.name},
                        {"tag", routeNumber(button.route)}});
                playChain(p, button);
                p.note({{"event", "chain-end"}, {"round", round}, {"button", button.name}});
            }
        }
        p.setChain("");
        p.note({{"event", "end"}});
    } catch (const autoplay::Stuck& stuck) {
        engine::Log::error(std::string("velmora: autoplay ") + stuck.what());
        p.note({{"event", "stuck"}, {"what", stuck.what()}});
        status = 1;
    } catch (const autoplay::GameEnded&) {
        // The demo's window was closed: nothing more to play.
    }
    // Reached after a full tour, a stuck player and a closed window alike, so the session is
    // finished in each case.
    if (!session->finish(error)) {
        engine::Log::error("velmora: " + error);
        status = 1;
    }
    // Comes last so that a signal's status replaces a 0 or 1 decided above.
    if (SignalStop::requested()) {
        status = SignalStop::exitStatus();
    }
    if (log) {
        std::fclose(log);
    }
    return status;
}

} // namespace app
