// The makeup studio from whichever stage it opens on to its finale: makeup painted on the face,
// the pages swiped to the end, the bride dressed, the car decorated, then backgrounds, grooms,
// petals, fireworks and the photo.
#include "app/autoplay/Moves.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

// Makeup is the answer when none of the other layers is shown, so it is also returned while
// nothing can be told yet. settledStage guards against that by looking only at a clear screen.
std::string stageOf(const Player& p) {
    if (p.isShown(finaleName())) {
        return "finale";
    }
    if (p.isShown(sceneName(SceneId::Car))) {
        return "car";
    }
    if (p.isShown("DressupLayer")) {
        return "dressup";
    }
    return "makeup";
}

// No black cover over the screen and no loading picture: the stage can be looked at.
bool clear(const Player& p) {
    if (p.picture("LoadingScene/text.png")) {
        return false;
    }
    for (const engine::Node* cover : p.pictures("MakeupScene/blackbg.png")) {
        // A cover that has faded out can stay in the tree as a visible node with opacity 0, so
        // finding its picture is not enough.
        if (cover->getOpacity() > 0) {
            return false;
        }
    }
    return true;
}

std::string settledStage(Player& p) {
    std::string stage;
    int same = 0;
    p.expect(
        [&] {
            const std::string now = clear(p) ? stageOf(p) : std::string();
            // A covered screen gives an empty name and resets the count, as does a change of
            // stage. 30 repeats after the first look make 31 equal looks in a row, which outlasts
            // a brief flicker between two stages.
            same = (!now.empty() && now == stage) ? same + 1 : 0;
            stage = now;
            return same >= 30;
        },
        15, "the studio never settled on a stage");
    return stage;
}

// The makeup canvases on the face (where each kind of makeup shows), bottom to top.
std::vector<engine::Rect> faceCanvases(const Player& p) {
    std::vector<engine::Rect> boxes;
    // A canvas is recognised by its surroundings: its parent is a render target, and that target
    // hangs on a node whose picture path begins with the face's.
    for (const engine::Node* n : p.all([](const engine::Node& n) {
             const engine::Node* target = n.getParent();
             const engine::Node* face = target ? target->getParent() : nullptr;
             return target && face && target->kind() == std::string_view("rendertarget") &&
                    face->picturePath().rfind("MakeupScene/Girls/Body/face", 0) == 0;
         })) {
        const engine::Rect b = Player::box(*n);
        // Several canvases can lie on the same spot. Those with the same origin and width, to
        // within a point, count as one, so that the indexes used by playMakeup stand for different
        // places on the face.
        const bool known = std::any_of(boxes.begin(), boxes.end(), [&](const engine::Rect& o) {
            return std::fabs(o.origin.x - b.origin.x) < 1 && std::fabs(o.origin.y - b.origin.y) < 1 &&
                   std::fabs(o.size.width - b.size.width) < 1;
        });
        if (!known && b.size.width > 0) {
            boxes.push_back(b);
        }
    }
    // The origin is at the lower left, so ascending y means bottom to top. playMakeup relies on
    // this order to tell lips, cheeks and eyes apart.
    std::sort(boxes.begin(), boxes.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.midY() < b.midY(); });
    return boxes;
}

// The applier of a kind of makeup, on whichever page it lies.
engine::Node* applierOf(const Player& p, std::string_view kind) {
    engine::Node* found = nullptr;
    // Walks the whole tree itself because Player::all leaves out hidden nodes, and goToPageOf
    // needs the applier's position even when its page is off the screen.
    std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
        const std::string pic = node.picturePath();
        if (!found && pic.find(kind) != std::string::npos && pic.find("Applier") != std::string::npos) {
            found = &node;
        }
        for (const auto& child : node.getChildren()) {
            visit(*child);
        }
    };
    if (engine::Node* scene = p.scene()) {
        visit(*scene);
    }
    return found;
}

// A swipe along the bottom bar where no tool lies, towards the next (or previous) page.
void swipePage(Player& p, bool forward) {
    const float y = 70;
    // The fallback when a tool lies under every point tried. A drag that begins on a tool could
    // pick it up instead of turning the page.
    float startX = forward ? 560 : 80;
    for (float x : forward ? std::vector<float>{560, 600, 520, 480} : std::vector<float>{80, 40, 120, 160}) {
        const bool onTool = !p.all([&](const engine::Node& n) {
                                  return n.kind() == std::string_view("sprite") && n.getTag() > 100 &&
                                         Player::box(n).containsPoint({x, y});
                              }).empty();
        if (!onTool) {
            startX = x;
            break;
        }
    }
    p.think();
    // Forward means dragging to the left: from 560 the finger ends at 330, from 80 backwards it
    // ends at 310.
    p.drag({startX, y}, {startX + (forward ? -230.0f : 230.0f), y}, 10);
    p.wait(0.8);
}

void goToPageOf(Player& p, std::string_view kind) {
    for (int turns = 0; turns < 12; ++turns) {
        // The pages first come to rest on a page (on entry they slide from the last to the first).
        float last = -1e9f;
        int still = 0;
        // The result is not used: after 5 seconds the applier's position is judged as it is, and
        // another turn follows if it is still off the screen.
        p.waitUntil(
            [&] {
                const engine::Node* a = applierOf(p, kind);
                const engine::Node* page = a ? a->getParent() : nullptr;
                const engine::Node* holder = page ? page->getParent() : nullptr;
                const float x = holder ? Player::box(*holder).origin.x : 0;
                still = std::fabs(x - last) < 0.5f ? still + 1 : 0;
                last = x;
                // Pages are 640 wide, so the holder rests on a page when x is a multiple of 640.
                // At -1280 the remainder is 0; at -1000 it is 280, which is between two pages and
                // does not count, however still it is.
                return still >= 10 && std::fabs(std::remainder(x, 640.0f)) < 1;
            },
            5);
        const engine::Node* applier = applierOf(p, kind);
        if (!applier) {
            p.stuck(std::string("no applier for ") + std::string(kind));
        }
        const float x = Player::centre(*applier).x;
        // An applier at x = 900 lies on a later page and asks for a swipe forward; one at -320
        // asks for a swipe back. Twelve turns without reaching it is Stuck.
        if (x >= 0 && x < 640) {
            return;
        }
        swipePage(p, x >= 640);
    }
    p.stuck(std::string("the page of ") + std::string(kind) + " never came");
}

void paint(Player& p, std::string_view kind, const engine::Rect& area, float step,
           const std::string& moment) {
    goToPageOf(p, kind);
    p.think();
    const engine::Node* applier = applierOf(p, kind);
    p.press(Player::centre(*applier));
    // Off the bar in one move, so the touch is a tool's and not a swipe of the pages.
    p.moveTo({Player::centre(*applier).x, 220});
    // Keeps the strokes off the canvas's rim: 5% is left free at each side and 10% at top and
    // bottom.
    const engine::Rect a = {area.origin.x + area.size.width * 0.05f, area.origin.y + area.size.height * 0.1f,
                            area.size.width * 0.9f, area.size.height * 0.8f};
    p.moveTo(zigzag(a, 0, step));
    // Enough points to cover the area once. For a canvas of 200 by 50 and a step of 10, the inner
    // area is 180 by 40, which gives 18 points in each of 5 rows, 90 in all. The minimums keep a
    // very small canvas from giving no strokes.
    const int perRow = std::max(2, static_cast<int>(a.size.width / step));
    const int rows = std::max(1, static_cast<int>(a.size.height / step) + 1);
    // Starts at 1 because point 0 was visited by the move onto the face.
    for (int i = 1; i < perRow * rows; ++i) {
        p.moveTo(zigzag(a, i, step));
    }
    p.release();
    p.wait(0.5);
    p.shot(moment);
}

void playMakeup(Player& p) {
    p.shot("makeup");
    const std::vector<engine::Rect> canvases = faceCanvases(p);
    // Lips, cheeks and eyes are taken by index below, so fewer than three canvases cannot be
    // played.
    if (canvases.size() < 3) {
        p.stuck("the face shows no makeup canvases");
    }
    // Bottom to top: the lips, the cheeks, then the widest of what lies above (the eyes).
    const engine::Rect lips = canvases[0];
    const engine::Rect cheeks = canvases[1];
    engine::Rect eyes = canvases[2];
    for (size_t i = 3; i < canvases.size(); ++i) {
        if (canvases[i].size.width > eyes.size.width) {
            eyes = canvases[i];
        }
    }
    paint(p, "Eyeshades/", eyes, 10, "eyeshadow");
    paint(p, "Blushon/", cheeks, 10, "blush");
    paint(p, "Lipsticks/", lips, 5, "lipstick");
    // On through the pages; past the last one the studio goes on to dress-up.
    for (int turns = 0; turns < 12 && stageOf(p) == "makeup"; ++turns) {
        swipePage(p, true);
    }
}

void playDressup(Player& p) {
    p.shot("dressup");
    const engine::Node* dressup = p.layer("DressupLayer");
    std::vector<engine::Node*> tables =
        p.all([](const engine::Node& n) { return n.kind() == std::string_view("table"); }, dressup);
    // The two tables are told apart by content: the one holding category buttons is the
    // categories, the other the items.
    const auto isCategories = [&p](const engine::Node* table) {
        return !p.pictures("items btns", table).empty();
    };
    const auto categories = std::find_if(tables.begin(), tables.end(), isCategories);
    const auto items =
        std::find_if(tables.begin(), tables.end(), [&](const engine::Node* t) { return !isCategories(t); });
    if (categories == tables.end() || items == tables.end()) {
        p.stuck("the dress-up tables are not there");
    }
    const engine::Node* categoryTable = *categories;
    const engine::Node* itemTable = *items;
    int count = 0;
    for (const engine::Node* n : p.pictures("items btns", categoryTable)) {
        count += Player::reachable(*n) ? 1 : 0;
    }
    for (int c = 0; c < count; ++c) {
        std::vector<engine::Node*> buttons;
        // Looked up again for each category because frames have passed since the last tap. Sorting
        // from top to bottom makes index c mean the next button down each time.
        for (engine::Node* n : p.pictures("items btns", categoryTable)) {
            if (Player::reachable(*n)) {
                buttons.push_back(n);
            }
        }
        std::sort(buttons.begin(), buttons.end(), [](const engine::Node* a, const engine::Node* b) {
            return Player::centre(*a).y > Player::centre(*b).y;
        });
        if (static_cast<size_t>(c) >= buttons.size()) {
            break;
        }
        p.think();
        p.tap(*buttons[static_cast<size_t>(c)]);
        p.wait(0.4);
        std::vector<engine::Node*> choices;
        for (engine::Node* n :
             p.all([](const engine::Node& n) { return !n.picturePath().empty(); }, itemTable)) {
            if (Player::reachable(*n)) {
                choices.push_back(n);
            }
        }
        // A category with nothing to reach is passed over, which also keeps choose from indexing
        // an empty list.
        if (!choices.empty()) {
            p.think();
            p.tap(*choices[static_cast<size_t>(p.choose(static_cast<int>(choices.size())))]);
            p.wait(0.4);
        }
    }
    p.shot("dressed");
    pressNext(p);
}

void playFinale(Player& p) {
    // Every other opening of the finale asks for a rating first.
    dismissRateDialog(p, 1.2);
    p.shot("finale");
    const engine::Node* finale = p.layer(finaleName());
    // Never returns null: a missing button is Stuck, so the taps below can use the result
    // directly. It is called anew for each tap, as a node may not outlast a frame.
    const auto button = [&p, finale](const char* picture) -> engine::Node* {
        for (engine::Node* n : p.pictures(picture, finale)) {
            if (n->kind() == std::string_view("button") && Player::reachable(*n)) {
                return n;
            }
        }
        p.stuck(std::string("the finale has no ") + picture);
    };
    for (const char* picture : {"FinalScene/bgbtn.png", "FinalScene/groombtn.png"}) {
        // One to three taps on each, from the run's seed, so different runs end on different
        // backgrounds and grooms.
        for (int times = 1 + p.choose(3); times > 0; --times) {
            p.think();
            p.tap(*button(picture));
            p.wait(0.3);
        }
    }
    p.shot("bride-and-groom");
    p.think();
    p.tap(*button("FinalScene/flowers.png"));
    p.wait(0.3);
    p.tap(*button("FinalScene/fireworks.png"));
    p.wait(1.2);
    p.shot("celebrating");
    p.think();
    p.tap(*button("FinalScene/camera.png"));
    const Finder close = byPicture(p, "btns/crossbtn.png");
    p.waitStill(close, 5, "the photo's preview never showed");
    // the preview comes with the camera's flash; it is looked at once the flash is over
    p.expect([&p] { return clear(p); }, 2, "the camera's flash never ended");
    p.shot("photo");
    p.think();
    p.tap(*close());
    p.wait(0.5);
}

} // namespace

void playStudio(Player& p) {
    // The studio may open on any stage, so each round plays whatever has settled. Only the finale
    // returns; six rounds without it is Stuck.
    for (int stages = 0; stages < 6; ++stages) {
        const std::string stage = settledStage(p);
        p.note({{"event", "stage"}, {"stage", stage}, {"flow", Player::flowKeys()}});
        if (stage == "makeup") {
            playMakeup(p);
        } else if (stage == "dressup") {
            playDressup(p);
        } else if (stage == "car") {
            p.shot("car");
            decorateCar(p, p.layer(sceneName(SceneId::Car)));
            pressNext(p);
        } else {
            playFinale(p);
            return;
        }
        // A plain change of stage is enough here, even under a cover. The next round's
        // settledStage waits for the new one to clear. Without this wait the same stage could be
        // played twice.
        p.expect([&] { return stageOf(p) != stage; }, 10, "the " + stage + " stage never ended");
    }
    p.stuck("the studio never reached its finale");
}

} // namespace app::autoplay
