// A finger playing the salon scenes, for the tests that need a scene at a later step: touches at
// world points and the steps of each activity as a player does them. No assertions of its own;
// a step that cannot be done (a picture missing, a tool not there) simply does less.
#pragma once

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/salon/MassageScene.h"
#include "game/salon/PluckingScene.h"
#include "game/salon/ShowerScene.h"
#include "game/salon/SpaScene.h"

#include <functional>
#include <memory>
#include <vector>

namespace salon_play {

using engine::Vec2;

inline void down(Vec2 p) {
    engine::Director::get().dispatcher().touchBegan(p);
}
inline void move(Vec2 p) {
    engine::Director::get().dispatcher().touchMoved(p);
}
inline void up(Vec2 p) {
    engine::Director::get().dispatcher().touchEnded(p);
}
inline void run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
        engine::Director::get().advance(1.0f / 60);
    }
}
inline Vec2 world(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// --- plucking: the finger where a tool's tip lands on a body point
inline Vec2 tipOn(const PluckingScene& s, Vec2 bodyPoint, Vec2 tip) {
    return s.figure.body->convertToWorldSpace(bodyPoint - tip);
}
inline void pluck(PluckingScene& s, size_t hairs) {
    down(world(s.tweezers));
    const auto left = s.hairs;
    for (size_t i = 0; i < hairs && i < left.size(); ++i) {
        move(tipOn(s, left[i]->getPosition(), {-125, 60}));
    }
    up({0, 0});
}
inline void popAll(PluckingScene& s) {
    down(world(s.popper));
    const auto left = s.pimples;
    for (const auto& pimple : left) {
        move(tipOn(s, pimple->getPosition() + Vec2{5, 0}, {-80, 130}));
    }
    up({0, 0});
}

// --- massage
inline void gelAndCountdown(MassageScene& s, double seconds = 10.6) {
    down(world(s.eyeGelButton));
    up(world(s.eyeGelButton));
    run(seconds);
}
inline void serum(MassageScene& s, int n) {
    engine::Node* button = s.serumMenu->getChildByTag(n);
    down(world(button));
    up(world(button));
    run(2.1);
}
inline void rub(MassageScene& s, int moves) {
    const Vec2 drop = s.figure.face->convertToWorldSpace({150, 150});
    down(drop);
    for (int k = 0; k < moves; ++k) {
        move(drop + Vec2{float(k % 9) * 12 - 48, 0});
    }
    up(drop);
}

// --- spa
inline Vec2 spaTool(const SpaScene& s, int tag) {
    engine::Node* tool = s.barHolder->getChildByTag(tag);
    return tool ? s.barHolder->convertToWorldSpace(tool->getPosition()) : Vec2{};
}
// Rows of moves over the face (face pixels `from` to `to`), the finger `shift` right of where it
// works; `rows` of 32 moves each, every row `passes` times.
inline void sweepFace(const SpaScene& s, Vec2 from, Vec2 to, Vec2 shift, int rows, int passes, bool frames) {
    for (int pass = 0; pass < passes; ++pass) {
        for (int r = 0; r < rows; ++r) {
            const float y = from.y + (to.y - from.y) * float(r) / float(rows - 1);
            for (int i = 0; i <= 32; ++i) {
                const float t = float((r + pass) % 2 ? 32 - i : i) / 32;
                move(s.figure.face->convertToWorldSpace({from.x + (to.x - from.x) * t, y}) + shift);
                if (frames) {
                    run(1.0 / 60);
                }
            }
        }
    }
}
inline void paintMask(SpaScene& s, int rows = 9) {
    down(spaTool(s, SpaScene::kMaskApplierTag));
    sweepFace(s, {20, 20}, {296, 340}, {40, 0}, rows, 1, false); // the brush paints 40 left of the finger
    up({0, 0});
    run(1);
}
inline void wash(SpaScene& s, int passes) {
    down(spaTool(s, SpaScene::kShowerTag));
    sweepFace(s, {20, 20}, {296, 340}, {70, -25}, 9, passes, true); // the wash lands 70 left, 25 above
    up({0, 0});
    run(1);
}

// --- shower
inline void wet(ShowerScene& s, const std::function<void(int before)>& eachMove = {}) {
    down(world(s.showerHead));
    for (int moves = 0; !s.hairWet && moves < 1000; ++moves) {
        const int before = s.wetHair->getOpacity();
        move({300.0f + float(moves % 2) * 40, 600});
        if (eachMove) {
            eachMove(before);
        }
    }
    up({300, 600});
}
inline void pour(ShowerScene&, engine::Sprite* bottle) {
    down(world(bottle));
    move({world(bottle).x, 780});
    up({world(bottle).x, 780});
    run(2.8); // the pour, then the hand
}
inline void lather(ShowerScene& s) {
    down({300, 700});
    for (int i = 0; i < 1000 && s.hand->isVisible(); ++i) {
        move({150.0f + float(i % 200), 730});
    }
    up({300, 700});
    run(0.3);
}
// The shower over every bubble but the first `keep`, then one more move once they are gone.
inline void rinse(ShowerScene& s, size_t keep) {
    down(world(s.showerHead));
    std::vector<Vec2> spots;
    for (const auto& bubble : s.bubbleHolder->getChildren()) {
        spots.push_back(s.bubbleHolder->convertToWorldSpace(bubble->getPosition()));
    }
    for (size_t i = keep; i < spots.size(); ++i) {
        move(spots[i] + Vec2{60, -60}); // the rinse square's middle is 60 left of and 60 above the finger
    }
    run(0.25);
    move({600, 100});
    up({600, 100});
}
inline void dry(ShowerScene& s, int moves) {
    down(world(s.dryer));
    for (int i = 0; i < moves && s.progressBack->isVisible(); ++i) {
        move({300, 650});
    }
    up({300, 650});
}

} // namespace salon_play
