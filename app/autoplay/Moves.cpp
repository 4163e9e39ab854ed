/*
 * Shared moves from which the activity strategies are built: finding nodes, tapping, choosing,
 * carrying and rubbing. Finders are closures that search the tree anew at each call, so a strategy
 * can hold one while nodes come and go; they keep a reference to the Player, which must outlive
 * them. A move typically waits for its target, pauses with think(), then touches it. A move that
 * runs out of attempts ends in Player::stuck().
 */
#include "app/autoplay/Moves.h"

#include "engine/core/Node.h"

#include <cmath>
#include <map>

namespace app::autoplay {

// Needs the exact picture path and skips nodes that are out of reach, so null can also mean
// present but not touchable.
Finder byPicture(Player& p, std::string path) {
    return [&p, path = std::move(path)]() -> engine::Node* {
        for (engine::Node* n : p.all([&](const engine::Node& n) { return n.picturePath() == path; })) {
            if (Player::reachable(*n)) {
                return n;
            }
        }
        return nullptr;
    };
}

Finder byPart(Player& p, std::string part) {
    return [&p, part = std::move(part)]() -> engine::Node* {
        for (engine::Node* n : p.pictures(part)) {
            if (Player::reachable(*n)) {
                return n;
            }
        }
        return nullptr;
    };
}

bool dismissRateDialog(Player& p, double within) {
    const Finder no = [&p]() -> engine::Node* {
        // The no button counts only while the dialog's own picture is up.
        return p.picture("Dialogs/ratedialog.png") ? p.picture("Dialogs/no.png") : nullptr;
    };
    if (!p.waitUntil([&] { return no() != nullptr; }, within)) {
        return false;
    }
    p.wait(0.5);
    p.shot("rate-dialog");
    tapWhenStill(p, no, "the rate dialog's no");
    p.wait(0.4);
    return true;
}

// Cuts the given fraction off both sides of each axis: (0, 0, 100, 50) with 0.1 and 0.2 becomes
// (10, 10, 80, 30). Fractions must stay below 0.5 to leave any area.
engine::Rect inset(engine::Rect r, float fx, float fy) {
    return {r.origin.x + r.size.width * fx, r.origin.y + r.size.height * fy, r.size.width * (1 - 2 * fx),
            r.size.height * (1 - 2 * fy)};
}

engine::Node* nextButton(const Player& p) {
    for (engine::Node* n : p.all([](const engine::Node& n) {
             return n.kind() == std::string_view("button") &&
                    (n.picturePath() == "btns/next.png" || n.picturePath() == "btns/nexts.png");
         })) {
        if (Player::reachable(*n)) {
            return n;
        }
    }
    return nullptr;
}

void pressNext(Player& p, double timeout) {
    p.expect([&] { return nextShown(p); }, timeout, "the next button never showed");
    p.shot("done");
    p.think();
    p.tap(*nextButton(p));
}

void tapWhenStill(Player& p, const Finder& find, const std::string& what, double timeout) {
    p.waitStill(find, timeout, what + " never came to rest");
    p.think();
    p.tap(*find());
}

int tapOneOf(Player& p, std::string_view part, const std::string& what, const engine::Node* root) {
    std::vector<engine::Node*> choices;
    p.expect(
        [&] {
            // Filled again at each try, so the list holds just the nodes in reach at the last
            // look.
            choices.clear();
            for (engine::Node* n : p.pictures(part, root)) {
                if (Player::reachable(*n)) {
                    choices.push_back(n);
                }
            }
            return !choices.empty();
        },
        10, "no " + what + " to choose from");
    // Drawn front to back; the player counts them the way they are laid out.
    std::reverse(choices.begin(), choices.end());
    // The index is used unchecked below, so choose() must answer from 0 to size - 1.
    const int chosen = p.choose(static_cast<int>(choices.size()));
    p.think();
    p.tap(*choices[static_cast<size_t>(chosen)]);
    p.note({{"event", "choice"},
            {"what", what},
            {"picture", choices[static_cast<size_t>(chosen)]->picturePath()}});
    return chosen;
}

// Makes up to three tries of picking the tool up, gliding to the target and letting go. `done` is
// first tested after the release, for up to `settle`, and the target is asked for anew on each
// try.
void carry(Player& p, const Finder& tool, const std::function<engine::Vec2()>& to, const Done& done,
           const std::string& what, int moves, double settle) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        p.waitStill(tool, 12, what + ": the tool never came to rest");
        p.think();
        p.press(Player::centre(*tool()));
        p.glide(to(), moves);
        p.release();
        if (p.waitUntil(done, settle)) {
            return;
        }
    }
    p.stuck(what + " did not take");
}

engine::Vec2 zigzag(const engine::Rect& area, int i, float step) {
    // Across and back along rows `step` apart, from the bottom row up and down again.
    const int perRow = std::max(2, static_cast<int>(area.size.width / step));
    const int rows = std::max(1, static_cast<int>(area.size.height / step) + 1);
    // Counts rows over a full trip up and down. For a 100 × 50 area and step 25 there are 4 points
    // a row and 3 rows, so r runs 0, 1, 2, 2, 1, 0. Move 5 is row 1, k = 1, going right to left:
    // fx = 2/3, fy = 1/2, point (66.7, 25).
    const int row = (i / perRow) % (2 * rows);
    const int r = row < rows ? row : 2 * rows - 1 - row;
    const int k = i % perRow;
    const float fx = static_cast<float>((row % 2 == 0) ? k : perRow - 1 - k) / static_cast<float>(perRow - 1);
    const float fy = rows > 1 ? static_cast<float>(r) / static_cast<float>(rows - 1) : 0.5f;
    return {area.origin.x + area.size.width * fx, area.origin.y + area.size.height * fy};
}

void rub(Player& p, const Finder& tool, const std::function<engine::Rect()>& area, const Done& done,
         const std::string& what, engine::Vec2 aim, int maxMoves, bool restFirst) {
    // Not reset at a new pick-up, so the zigzag carries on where the last stroke stopped and
    // maxMoves limits the whole job.
    int moves = 0;
    for (int pickups = 0; !done(); ++pickups) {
        if (moves >= maxMoves || pickups >= 60) {
            p.stuck(what + " was not done after " + std::to_string(moves) + " moves");
        }
        if (restFirst) {
            p.waitStill(tool, 12, what + ": the tool never came to rest");
        } else {
            // Without restFirst the tool only has to exist, which suits one that never lies still.
            p.expect([&] { return tool() != nullptr; }, 12, what + ": the tool never showed");
        }
        p.think();
        p.press(Player::centre(*tool()));
        // One long stroke at a time, as a finger would, then a fresh pick-up.
        for (int i = 0; i < 600 && !done() && moves < maxMoves; ++i, ++moves) {
            engine::Rect a = area();
            // The finger holds the tool's centre; shifting the area by -aim makes the point at
            // that offset sweep the real area.
            a.origin.x -= aim.x;
            a.origin.y -= aim.y;
            p.moveTo(zigzag(a, moves));
        }
        p.release();
    }
}

Strategy strategyFor(SceneId scene) {
    static const std::map<SceneId, Strategy> known = {
        {SceneId::Thaal, playThaal},
        {SceneId::Mehndi, playMehndi},
        {SceneId::MehndiWash, playMehndiWash},
        {SceneId::HairColor, playHairColor},
        {SceneId::HaldiMaking, playHaldiMaking},
        {SceneId::Car, playCar},
        {SceneId::Plucking, playPlucking},
        {SceneId::Massage, playMassage},
        {SceneId::Spa, playSpa},
        {SceneId::Shower, playShower},
    };
    const auto it = known.find(scene);
    // Null for a scene without a strategy, so the caller has to test before calling.
    return it == known.end() ? nullptr : it->second;
}

} // namespace app::autoplay
