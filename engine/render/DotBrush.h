// A node made of filled circles (centre, radius, colour in its own space), drawn in the order they
// were added with one blend pair and the node's transform (its rotation turns the whole pattern).
// It keeps every dot until cleared: painting redraws all the dots of a stroke each time.
//
// A dot's rim is hard (each pixel wholly in or out, true to within radius / 128), so drawing the
// same dots twice with an erasing pair changes nothing the second time.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/BlendPair.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

struct Dot {
    Vec2 centre;
    float radius = 0;
    Color4F colour;
};

class DotBrush : public Node {
public:
    DotBrush();
    static std::shared_ptr<DotBrush> create(BlendPair pair = BlendPair::normal());

    void addDot(Vec2 centre, float radius, Color4F colour);
    const std::vector<Dot>& dots() const { return dots_; }
    void clear();

    void setBlendFunc(BlendPair pair) { blend_ = pair; }
    BlendPair getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "dotbrush"; }

private:
    std::vector<Dot> dots_;
    BlendPair blend_ = BlendPair::normal();
    // Corners of every dot (one disc-textured quad each), rebuilt only when the transform or the
    // opacity changes; new dots only add theirs.
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    AffineTransform builtFor_;
    int builtOpacity_ = -1;
    size_t builtDots_ = 0;
};

} // namespace engine
