#include "engine/render/DotBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

DotBrush::DotBrush() = default;

std::shared_ptr<DotBrush> DotBrush::create(BlendPair pair) {
    auto brush = std::make_shared<DotBrush>();
    brush->setBlendFunc(pair);
    return brush;
}

void DotBrush::addDot(Vec2 centre, float radius, Color4F colour) {
    dots_.push_back({centre, radius, colour});
}

void DotBrush::clear() {
    dots_.clear();
    vertices_.clear();
    indices_.clear();
    builtDots_ = 0;
}

int DotBrush::segmentsFor(float radius) {
    // About one segment per 0.6 points of rim: at radius 40 the rim strays < 0.05 points from a circle.
    return std::clamp(int(std::ceil(radius * 1.6f)), 12, 128);
}

void DotBrush::draw(Renderer& renderer, const AffineTransform& world) {
    if (dots_.empty() || getOpacity() == 0) {
        return;
    }
    const bool sameFrame =
        builtOpacity_ == getOpacity() && std::memcmp(&builtFor_, &world, sizeof world) == 0;
    if (!sameFrame) {
        vertices_.clear();
        indices_.clear();
        builtDots_ = 0;
    }
    // Dots only ever get added between clears, so only the new ones need triangles.
    for (; builtDots_ < dots_.size(); ++builtDots_) {
        const Dot& dot = dots_[builtDots_];
        const int segments = segmentsFor(dot.radius);
        const Color4B colour = Renderer::vertexColour(dot.colour, getOpacity());
        const int centre = int(vertices_.size());
        vertices_.push_back({world.apply(dot.centre), colour, {}});
        for (int i = 0; i < segments; ++i) {
            const float angle = float(i) * 6.28318530718f / float(segments);
            const Vec2 rim(dot.centre.x + dot.radius * std::cos(angle),
                           dot.centre.y + dot.radius * std::sin(angle));
            vertices_.push_back({world.apply(rim), colour, {}});
        }
        for (int i = 0; i < segments; ++i) {
            indices_.push_back(centre);
            indices_.push_back(centre + 1 + i);
            indices_.push_back(centre + 1 + (i + 1) % segments);
        }
    }
    builtFor_ = world;
    builtOpacity_ = getOpacity();
    renderer.drawTriangles(nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()), blend_);
}

} // namespace engine
