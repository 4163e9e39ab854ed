// The salon activities as a player does them: plucking, massage, spa and shower.
#include "app/autoplay/Moves.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

// Where the held tool works, seen against the finger: the marker the plucking scene moves with the
// tool's tip.
engine::Vec2 tipOffset(Player& p) {
    p.moveTo({p.finger().x, p.finger().y + 60});
    const engine::Node* tip = p.picture("PluckingScene/removerrect.png");
    if (!tip) {
        p.stuck("the tool's tip is nowhere");
    }
    const engine::Vec2 c = Player::centre(*tip);
    return {c.x - p.finger().x, c.y - p.finger().y};
}

// Takes `tool`, learns where its tip is, and visits each target in turn until none is left.
void pickEach(Player& p, const Finder& tool, const std::function<std::vector<engine::Vec2>()>& targets,
              const std::string& what) {
    for (int round = 0; round < 4; ++round) {
        std::vector<engine::Vec2> left = targets();
        if (left.empty()) {
            return;
        }
        p.waitStill(tool, 5, what + ": the tool never came to rest");
        p.think();
        p.press(Player::centre(*tool()));
        const engine::Vec2 tip = tipOffset(p);
        for (const engine::Vec2& t : left) {
            p.glide({t.x - tip.x, t.y - tip.y}, p.demo() ? 12 : 5);
            // A little wiggle on the spot: one thing is taken a move.
            p.moveTo({t.x - tip.x + 1, t.y - tip.y});
            p.moveTo({t.x - tip.x - 1, t.y - tip.y});
            p.wait(0.05);
        }
        p.release();
        p.wait(0.3);
    }
    if (!targets().empty()) {
        p.stuck(what + ": some were never reached");
    }
}

} // namespace

void playPlucking(Player& p) {
    p.wait(0.5);
    p.shot("start");
    const auto hairs = [&p] {
        std::vector<engine::Vec2> out;
        for (const engine::Node* n : p.pictures("PluckingScene/Eyebrows/")) {
            if (n->getRotation() == 0 && n->getOpacity() == 255 && n->getNumberOfRunningActions() == 0) {
                out.push_back(Player::centre(*n));
            }
        }
        return out;
    };
    pickEach(p, byPicture(p, "PluckingScene/tweezer_bar.png"), hairs, "plucking the brows");
    p.shot("plucked");
    const auto pimples = [&p] {
        std::vector<engine::Vec2> out;
        for (const engine::Node* n : p.pictures("PluckingScene/pimple.png")) {
            // The head of a pimple is the right half of its middle.
            const engine::Rect b = Player::box(*n);
            out.push_back({b.midX() + b.size.width * 0.15f, b.midY()});
        }
        return out;
    };
    pickEach(p, byPicture(p, "PluckingScene/pimplepopper_bar.png"), pimples, "popping the pimples");
    pressNext(p);
}

void playMassage(Player& p) {
    p.wait(0.5);
    p.shot("start");
    tapWhenStill(p, byPicture(p, "MassageScene/eyegel.png"), "the eye gel");
    p.wait(4);
    p.shot("gel");
    // The serums wake once the countdown has run out.
    p.expect([&p] { return p.picture("MassageScene/time bar.png") == nullptr; }, 15,
             "the countdown never ended");
    p.wait(0.5);
    std::vector<engine::Node*> serums;
    for (engine::Node* n : p.pictures("MassageScene/Serums/")) {
        if (n->kind() == std::string_view("button") && Player::reachable(*n)) {
            serums.push_back(n);
        }
    }
    if (serums.empty()) {
        p.stuck("no serums on the bar");
    }
    p.think();
    p.tap(*serums[static_cast<size_t>(p.choose(static_cast<int>(serums.size())))]);
    p.expect([&p] { return p.picture("MassageScene/help hand.png") != nullptr; }, 5,
             "the help hand never showed");
    p.shot("serum");
    const Finder serum = [&p]() -> engine::Node* {
        for (engine::Node* n : p.pictures("MassageScene/Serums/OnFace/")) {
            return n;
        }
        return nullptr;
    };
    const engine::Rect area = inset(Player::box(*serum()), 0.2f, 0.2f);
    rub(
        p, serum, [area] { return area; }, [&p] { return nextShown(p); }, "rubbing in the serum");
    pressNext(p);
}

void playSpa(Player& p) {
    p.wait(1.2);
    p.shot("start");
    const auto maskArea = [&p] {
        const engine::Node* mask =
            p.first([](const engine::Node& n) { return n.className() == "SpaItem" && n.getTag() == 1; });
        engine::Rect area{130, 380, 250, 300};
        if (mask && !mask->getChildren().empty()) {
            area = inset(Player::box(*mask->getChildren().front()), 0.08f, 0.08f);
        }
        return area;
    };
    // The mask brush paints with its bristles, a little left of the finger.
    const Finder brush = byPicture(p, "SpaScene/Tools/mask brush.png");
    int strokes = 0;
    const engine::Rect mask = maskArea();
    const int perPass = static_cast<int>((mask.size.width / 20 + 1) * (mask.size.height / 20 + 1));
    rub(
        p, brush, [&] { return mask; }, [&] { return strokes++ > perPass; }, "painting the mask", {-40, 0});
    p.wait(0.5);
    p.shot("mask");
    // Cucumber slices (or another fruit) from the fruit bowl.
    tapWhenStill(p, byPicture(p, "SpaScene/Tools/fruit bowl.png"), "the fruit bowl");
    p.wait(0.8);
    std::vector<engine::Node*> fruits;
    for (engine::Node* n : p.pictures("SpaScene/Fruits/Thumbnails/")) {
        if (Player::reachable(*n) && n->picturePath() != "SpaScene/Fruits/Thumbnails/1.png") {
            fruits.push_back(n);
        }
    }
    if (!fruits.empty()) {
        p.think();
        p.tap(*fruits[static_cast<size_t>(p.choose(static_cast<int>(fruits.size())))]);
        p.wait(1.2);
        p.shot("fruit");
        tapWhenStill(p, byPicture(p, "SpaScene/Tools/fruit bowl.png"), "the fruit bowl");
        p.wait(0.6);
    }
    // The shower washes the mask off where its spray falls, left of and above the head's middle.
    const Finder shower = byPicture(p, "SpaScene/shower.png");
    strokes = 0;
    rub(
        p, shower, [&] { return mask; }, [&] { return strokes++ > 2 * perPass; }, "washing the mask off",
        {-70, 25});
    p.wait(0.5);
    pressNext(p);
}

void playShower(Player& p) {
    p.wait(1.3);
    p.shot("start");
    // The head shows its running picture while held.
    const Finder shower = byPart(p, "SpaScene/shower");
    const Finder shampoo = byPicture(p, "ShowerScene/shampoo bottle.png");
    const Finder conditioner = byPicture(p, "ShowerScene/conditoner bottle.png");
    const Finder dryer = byPicture(p, "ShowerScene/dryer.png");
    const Finder hand = byPicture(p, "ShowerScene/hand.png");
    // The head of hair: the upper part of the hair picture, where a hand lathers and a dryer dries.
    const auto hair = [&p] {
        const engine::Node* c = byPart(p, "/color.png")(); // the dye paste over the hair
        const engine::Rect b = c ? Player::box(*c) : engine::Rect(40, 20, 450, 760);
        const float top = std::min(840.0f, b.maxY() - b.size.height * 0.05f);
        const float low = std::max(220.0f, b.maxY() - b.size.height * 0.5f);
        return engine::Rect(b.minX() + b.size.width * 0.2f, low, b.size.width * 0.6f,
                            std::max(40.0f, top - low));
    };
    const auto bubbles = [&p] {
        std::vector<engine::Node*> out;
        for (engine::Node* n : p.pictures(" bubble.png")) {
            if (n->getTag() == 0) {
                out.push_back(n);
            }
        }
        return out;
    };
    // The tool of the step that is on: it slides in and rests at work; the one done rides away.
    const Finder current = [&]() -> engine::Node* {
        for (const Finder* f : {&shampoo, &conditioner, &dryer, &shower}) {
            if (engine::Node* n = (*f)()) {
                return n;
            }
        }
        return nullptr;
    };
    for (int steps = 0; steps < 20 && !nextShown(p); ++steps) {
        p.expect([&] { return nextShown(p) || hand() || current(); }, 15, "no tool came for the next step");
        if (nextShown(p)) {
            break;
        }
        if (hand()) {
            rub(
                p, hand, hair, [&] { return !hand(); }, "lathering", {0, 0}, 4000, false);
            p.shot("lathered");
            continue;
        }
        if (!p.settles(current, 3)) {
            continue; // it was on its way out
        }
        if (shampoo() || conditioner()) {
            // Lifted over the head, a bottle pours by itself.
            const Finder bottle = shampoo() ? shampoo : conditioner;
            carry(
                p, bottle,
                [&] {
                    return engine::Vec2{hair().midX(), std::min(840.0f, hair().maxY() + 80)};
                },
                [&] { return hand() != nullptr; }, "pouring", 24, 3);
        } else if (dryer()) {
            rub(
                p, dryer, hair, [&] { return !dryer() || nextShown(p); }, "drying the hair");
            p.shot("dry");
        } else if (bubbles().empty()) {
            rub(
                p, shower, hair, [&] { return !shower() || hand() || shampoo() || conditioner() || dryer(); },
                "wetting the hair");
            p.waitUntil([&] { return !shower(); }, 2); // it rides away once the hair is wet
            p.shot("wet");
        } else {
            // Rinsing: the spray, from the head's lower left, chases every bubble.
            p.press(Player::centre(*shower()));
            // Until the shower rides away: a bubble still scaling away counts until it is gone.
            for (int chase = 0; chase < 600 && shower(); ++chase) {
                const engine::Rect head = Player::box(*shower());
                const engine::Vec2 aim{head.minX() + head.size.width * 0.15f - head.midX(),
                                       head.minY() + head.size.height * 0.79f - head.midY()};
                const engine::Vec2 target =
                    bubbles().empty() ? zigzag(hair(), chase) : Player::centre(*bubbles().front());
                p.glide({target.x - aim.x, target.y - aim.y}, bubbles().empty() ? 1 : 3);
            }
            p.release();
            p.waitUntil([&] { return !shower(); }, 2);
            p.shot("rinsed");
        }
    }
    pressNext(p, 15);
}

} // namespace app::autoplay
