#include "engine/render/DotBrush.h"

#include "engine/render/Texture.h"

#include <SDL.h>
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

namespace {
constexpr int kDiscSize = 256;

// A white disc filling its square. Every dot is this picture on one quad: two triangles a dot
// instead of a fan of thin slivers, which software rasterisers and phones alike draw far faster.
// The rim is hard (alpha 0 or 255, sampled nearest), so erasing with the same dots twice changes
// nothing the second time, as a soft rim would.
Texture* discTexture() {
    static std::shared_ptr<Texture> disc;
    if (!disc || !disc->deviceTexture()) {
        std::vector<uint8_t> rgba(size_t(kDiscSize) * kDiscSize * 4);
        const float r = kDiscSize / 2.0f;
        for (int y = 0; y < kDiscSize; ++y) {
            for (int x = 0; x < kDiscSize; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                const float a = d <= r ? 1.0f : 0.0f;
                uint8_t* p = &rgba[(size_t(y) * kDiscSize + size_t(x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255));
            }
        }
        disc = Texture::createFromRGBA(kDiscSize, kDiscSize, rgba.data());
        if (SDL_Texture* device = disc->deviceTexture()) {
            SDL_SetTextureScaleMode(device, SDL_ScaleModeNearest);
        }
    }
    return disc.get();
}
} // namespace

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
    // Dots only ever get added between clears, so only the new ones need corners.
    for (; builtDots_ < dots_.size(); ++builtDots_) {
        const Dot& dot = dots_[builtDots_];
        const Color4B colour = Renderer::vertexColour(dot.colour, getOpacity());
        const float x0 = dot.centre.x - dot.radius, x1 = dot.centre.x + dot.radius;
        const float y0 = dot.centre.y - dot.radius, y1 = dot.centre.y + dot.radius;
        const int first = int(vertices_.size());
        vertices_.push_back({world.apply({x0, y0}), colour, {0, 1}});
        vertices_.push_back({world.apply({x1, y0}), colour, {1, 1}});
        vertices_.push_back({world.apply({x1, y1}), colour, {1, 0}});
        vertices_.push_back({world.apply({x0, y1}), colour, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(first + i);
        }
    }
    builtFor_ = world;
    builtOpacity_ = getOpacity();
    renderer.drawTriangles(discTexture(), vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()), blend_);
}

} // namespace engine
