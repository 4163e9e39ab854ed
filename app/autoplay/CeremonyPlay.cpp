// The ceremony activities as a player does them: thaal, mehndi and its wash, hair colour, haldi
// making and the car.
#include "app/autoplay/Moves.h"
#include "engine/core/Node.h"

namespace app::autoplay {

namespace {

// Smallest rectangle around the boxes of all the nodes: (0, 0, 10, 10) and (20, 5, 10, 10) give
// (0, 0, 30, 15). The first box is taken as it is, so the default rectangle never stretches the
// result; an empty list returns that default.
engine::Rect unionOf(const std::vector<engine::Node*>& nodes) {
    engine::Rect out;
    bool first = true;
    for (const engine::Node* n : nodes) {
        const engine::Rect b = Player::box(*n);
        if (first) {
            out = b;
            first = false;
        } else {
            const float x0 = std::min(out.minX(), b.minX()), y0 = std::min(out.minY(), b.minY());
            const float x1 = std::max(out.maxX(), b.maxX()), y1 = std::max(out.maxY(), b.maxY());
            out = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    return out;
}

// Clips to x 8 to 632 and y 8 to 852, so that strokes stay in reach: (-50, 800, 300, 200) becomes
// (8, 800, 242, 52). Width and height never drop below 1, even when nothing is left after
// clipping.
engine::Rect onScreen(engine::Rect r) {
    const float x0 = std::max(8.0f, r.minX()), y0 = std::max(8.0f, r.minY());
    const float x1 = std::min(632.0f, r.maxX()), y1 = std::min(852.0f, r.maxY());
    return {x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0)};
}

} // namespace

void playThaal(Player& p) {
    p.wait(0.3);
    p.shot("start");
    tapOneOf(p, "ThaalScene/Thaals/Thumbnails/", "thaal");
    p.wait(0.6);
    pressNext(p);
}

void playMehndi(Player& p) {
    p.wait(0.3);
    p.shot("start");
    tapOneOf(p, "MehndiScene/Mehndi/Thumbnails/", "mehndi design");
    p.wait(1.2);
    p.shot("drying");
    pressNext(p, 10);
}

void playMehndiWash(Player& p) {
    const Finder shower = byPicture(p, "SpaScene/shower.png");
    p.waitStill(shower, 5, "the shower head never slid in");
    p.shot("start");
    // A function and not a fixed rectangle: rub() asks again before each move, so the strokes
    // follow the hands if they shift.
    const auto hands = [&p] {
        return onScreen(inset(unionOf(p.pictures("MehndiScene/Mehndi/Images/")), 0.15f, 0.2f));
    };
    // The washing counts as done once the wash text has left the tree.
    const Done washed = [&p] { return p.picture("MehndiScene/wash text.png") == nullptr; };
    // The shower head is pressed where it rests and washes wherever it goes.
    bool shotMidway = false;
    rub(
        p, shower, hands,
        [&] {
            // rub() also calls this test between strokes with the finger up, so pressed() makes
            // sure the picture is taken while the shower is held. The flag limits it to one shot.
            if (!shotMidway && p.pressed() && p.picture("SpaScene/shower2.png")) {
                p.wait(0.3);
                p.shot("washing");
                shotMidway = true;
            }
            return washed();
        },
        "washing the mehndi");
    pressNext(p);
}

void playHairColor(Player& p) {
    p.wait(0.5);
    p.shot("start");
    // The colours stand in the side table; a colour brings the mixing bowl.
    p.waitStill(byPart(p, "HairColorScene/Hair Colors/Thumbnails/"), 5, "the colours never showed");
    tapOneOf(p, "HairColorScene/Hair Colors/Thumbnails/", "hair colour");
    const Finder bowl = byPicture(p, "HairColorScene/bowl.png");
    // Aims 20 points above the bowl's top edge, centred on it: a bowl at (200, 300) sized 240 ×
    // 100 gives (320, 420). If the bowl is gone the finger stays where it is.
    const auto overBowl = [&p, bowl] {
        const engine::Node* b = bowl();
        return b ? engine::Vec2{Player::centre(*b).x, Player::box(*b).maxY() + 20} : p.finger();
    };
    const Finder developer = byPicture(p, "HairColorScene/color developer.png");
    const Finder tube = byPicture(p, "HairColorScene/color tube.png");
    const Finder applier = byPicture(p, "HairColorScene/applier.png");
    p.expect([&] { return developer() && bowl(); }, 5, "the mixing bowl never came");
    // Lifted above the bowl, each pours by itself.
    carry(
        p, developer, overBowl, [&p] { return p.picture("HairColorScene/developer pour.png") != nullptr; },
        "pouring the developer");
    p.shot("developer");
    // The pour picture showing ends the carry; its going away ends the pouring. The tube is picked
    // up only after that.
    p.expect([&] { return p.picture("HairColorScene/developer pour.png") == nullptr; }, 10,
             "the developer kept pouring");
    carry(
        p, tube, overBowl, [&p] { return p.picture("HairColorScene/tube open.png") != nullptr; },
        "squeezing the tube", 24, 3);
    // The brush comes to the bowl; it mixes where its lower corner touches the colour.
    const auto mixed = [&p] {
        return p.first([](const engine::Node& n) {
            return n.picturePath().rfind("HairColorScene/Hair Colors/Images/", 0) == 0;
        });
    };
    p.expect([&] { return p.picture("HairColorScene/tube open.png") == nullptr; }, 10, "the tube never went");
    // Offset from the brush's centre, where rub() presses, to a point 20 in from its lower left
    // corner. A 100 × 200 brush gives (-30, -80); rub() subtracts this, so the finger runs 30
    // right of and 80 above the spot the corner touches.
    const auto brushAim = [&] {
        const engine::Node* a = applier();
        if (!a) {
            return engine::Vec2{0, 0};
        }
        const engine::Rect b = Player::box(*a);
        return engine::Vec2{b.origin.x - b.midX() + 20, b.origin.y - b.midY() + 20};
    };
    // brushAim() is worked out once, when rub() is called, so the brush must already be there or
    // the offset would be (0, 0).
    p.waitStill(applier, 10, "the brush never came to the bowl");
    rub(
        p, applier,
        [&] {
            // Until the colour exists there is no box to rub, so a fixed area stands in for it.
            const engine::Node* m = mixed();
            return m ? inset(Player::box(*m), 0.15f, 0.2f) : engine::Rect(250, 450, 140, 60);
        },
        [&] {
            const engine::Node* m = mixed();
            // The colour's opacity is the progress measure: mixing ends when it reaches 255.
            return m && m->getOpacity() >= 255;
        },
        "mixing the colour", brushAim());
    p.shot("mixed");
    // The bowl goes down to the bar with the brush; then the colour is painted on the hair.
    p.expect([&p] { return p.picture("HaldiMakingScene/mixbg.png") == nullptr; }, 6,
             "the mixing never ended");
    p.wait(1);
    const Finder overlay = byPart(p, "/color.png"); // the chosen colour's dye paste on the hair
    // The strokes below read the overlay's box without a null test, so it has to exist before they
    // start.
    p.expect([&] { return overlay() != nullptr; }, 5, "no hair to colour");
    rub(
        p, applier, [&] { return onScreen(inset(Player::box(*overlay()), 0.2f, 0.25f)); },
        [&] { return overlay() && overlay()->getOpacity() >= 255; }, "colouring the hair", brushAim());
    pressNext(p);
}

void playHaldiMaking(Player& p) {
    p.wait(0.5);
    p.shot("start");
    // The bowl on the bar opens the recipe; OK brings the ingredients.
    tapWhenStill(
        p,
        [&p]() -> engine::Node* {
            // The picture alone is not enough: a node that shows the same bowl but is not a button
            // is passed over.
            return p.first([](const engine::Node& n) {
                return n.kind() == std::string_view("button") &&
                       n.picturePath() == "HaldiMakingScene/bowl.png";
            });
        },
        "the bowl on the bar");
    tapWhenStill(p, byPicture(p, "HaldiMakingScene/ok.png"), "the recipe's OK");
    const Finder collider = [&p] { return p.picture("HaldiMakingScene/bowl collider.png"); };
    // Aims at the collider's centre, or leaves the finger in place when there is no collider.
    const auto intoBowl = [&p, collider] { return collider() ? Player::centre(*collider()) : p.finger(); };
    const Finder yogurt = byPicture(p, "HaldiMakingScene/Yogurt/bowl.png");
    const Finder turmeric = byPicture(p, "HaldiMakingScene/Turmeric/spoon.png");
    const Finder honey = byPicture(p, "HaldiMakingScene/Honey/honey comb.png");
    const Finder stirrer = byPicture(p, "HaldiMakingScene/spoon2.png");
    // Each ingredient goes off the bar once poured; the next one is taken when it rests.
    const auto gone = [](const Finder& f, engine::Vec2 home) {
        // True when the ingredient cannot be found or its centre is more than 40 from `home` on
        // either axis. With home at (100, 80), (130, 80) still counts as home and (145, 80) as
        // gone.
        return [f, home] {
            const engine::Node* n = f();
            return !n || std::abs(Player::centre(*n).x - home.x) > 40 ||
                   std::abs(Player::centre(*n).y - home.y) > 40;
        };
    };
    p.waitStill(yogurt, 5, "the yogurt never came");
    // The yogurt's centre is read before the carry begins, so it must be at rest by now: that
    // position becomes `home`. The same goes for the turmeric and the honey.
    carry(p, yogurt, intoBowl, gone(yogurt, Player::centre(*yogurt())), "pouring the yogurt", 24, 1.5);
    p.shot("yogurt");
    p.waitStill(turmeric, 10, "the turmeric never came");
    carry(p, turmeric, intoBowl, gone(turmeric, Player::centre(*turmeric())), "adding the turmeric", 24, 1.5);
    p.waitStill(honey, 10, "the honey never came");
    carry(p, honey, intoBowl, gone(honey, Player::centre(*honey())), "adding the honey", 24, 1.5);
    p.shot("honey");
    // Stirring: round and round inside the bowl until the paste is made.
    p.waitStill(stirrer, 10, "the stirring spoon never came");
    // The finder returns null when the spoon is absent or out of reach, and either ends the
    // stirring.
    const Done made = [stirrer] { return stirrer() == nullptr; };
    // Keeps the strokes off the rim: 10% is cut from the left and right of the collider's box and
    // 25% from the top and bottom.
    rub(
        p, stirrer, [&] { return inset(Player::box(*collider()), 0.1f, 0.25f); }, made, "stirring the haldi");
    p.shot("made");
}

// Goes through colours, decorations and balloons in turn, opening a category and tapping one
// thumbnail in it. The search stays under `carLayer`, which is handed on to both lookups.
void decorateCar(Player& p, const engine::Node* carLayer) {
    // Each category of the bar, then one of its thumbnails.
    for (const char* category : {"CarScene/Colors/", "CarScene/Decorations/", "CarScene/Balloons/"}) {
        const std::string part = std::string(category) + "btn";
        engine::Node* button = nullptr;
        p.expect(
            [&] {
                // The test may run many times while waiting, so a button found earlier must not
                // carry over. With several matches, the last one in reach wins.
                button = nullptr;
                for (engine::Node* n : p.pictures(part, carLayer)) {
                    if (n->kind() == std::string_view("button") && Player::reachable(*n)) {
                        button = n;
                    }
                }
                return button != nullptr;
            },
            10, "the car's " + part + " button never showed");
        p.think();
        p.tap(*button);
        p.wait(0.4);
        tapOneOf(p, std::string(category) + "Thumbnails/", std::string("car ") + category, carLayer);
        p.wait(0.4);
    }
    p.shot("decorated");
}

void playCar(Player& p) {
    p.wait(0.5);
    p.shot("start");
    decorateCar(p, nullptr);
    pressNext(p);
    // Next sets the car off; the pause puts the shot into the drive and not at its start.
    p.wait(2.5);
    p.shot("driving");
}

} // namespace app::autoplay
