// The dot brush of a paint-to-reveal item together with what it has painted so far: every dot is
// kept in the brush, and the brush's drawing into a cleared canvas is kept up to date in a
// coverage canvas of the item's size, one move's new dots at a time.
//
// Why: the reveal step shows the item's picture through the alpha of all the dots of the current
// stroke. Drawing every dot again on each move costs more the longer the stroke; drawing the
// coverage instead costs one canvas-sized quad however many dots there are, with the same pixels
// (dots drawn one by one over transparent blend exactly as they do in one pass).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/BlendPair.h"

#include <memory>

namespace engine {
class DotBrush;
class RenderTarget;
class Sprite;
} // namespace engine

class RevealBrush {
public:
    RevealBrush();
    ~RevealBrush();
    RevealBrush(const RevealBrush&) = delete;
    RevealBrush& operator=(const RevealBrush&) = delete;

    // Drops every dot and starts a new brush with `pair`, turned by `rotation` degrees (clockwise,
    // around the canvas origin, as a dot brush node turns its pattern).
    void renew(engine::BlendPair pair, float rotation);
    // The size in points and the texels per point of the canvas the brush paints on; the coverage
    // follows them (repainted from the brush's dots when either changes).
    void setCanvasSize(int width, int height, int scale = 1);
    void setCanvas(const engine::RenderTarget& canvas);

    // Adds an opaque white dot in canvas points and paints it into the coverage.
    void addDot(engine::Vec2 centre, float radius);

    // A stroke is one drag of a tool. Within it strokeTo lays dots along the way from the last
    // point it was given, at most half the radius apart, so a fast finger leaves no gaps; the
    // first point of a stroke, and any point outside one, is one dot. Renewing the brush starts
    // the way afresh. One move costs what its own dots cost, however long the stroke.
    void beginStroke();
    void endStroke();
    void strokeTo(engine::Vec2 centre, float radius);

    // Draws into `canvas` (inside or outside its begin and end) what the whole brush would draw
    // there if the canvas had just been cleared to transparent.
    void drawAccumulated(engine::RenderTarget& canvas);
    // Draws only the dot added last into `canvas`, with the brush's pair and turn: for erasing,
    // where drawing the earlier dots again would change nothing.
    void drawNewest(engine::RenderTarget& canvas);

    // Every dot given since the brush was renewed, with its pair and rotation.
    const engine::DotBrush& brush() const { return *brush_; }
    // What a painting brush has painted so far; null before its first dot and for erasing brushes.
    engine::RenderTarget* coverage() const { return coverage_.get(); }

private:
    void paintNewest();
    void addToBoth(engine::Vec2 centre, float radius);

    std::shared_ptr<engine::DotBrush> brush_;
    std::shared_ptr<engine::DotBrush> newest_; // the dots of the last addDot or strokeTo alone
    std::shared_ptr<engine::RenderTarget> coverage_;
    std::shared_ptr<engine::Sprite> coverageSprite_;
    bool coverageEmpty_ = true;
    bool painting_ = true;
    bool stroking_ = false;
    bool hasLast_ = false; // the stroke has a point to go on from
    engine::Vec2 last_;
    int width_ = 0, height_ = 0; // points
    int scale_ = 1;
};
