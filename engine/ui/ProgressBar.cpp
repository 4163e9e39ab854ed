/*
 * Draws a picture cut off at a percentage of its width. The stored percentage is only applied at
 * draw time, so changing it leaves the content size alone.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressBar::~ProgressBar() = default;

std::shared_ptr<ProgressBar> ProgressBar::create(const std::string& picturePath) {
    auto bar = std::make_shared<ProgressBar>();
    bar->path_ = picturePath;
    bar->texture_ = TextureCache::shared().get(picturePath);
    if (bar->texture_) {
        bar->setContentSize(bar->texture_->size());
    }
    return bar;
}

void ProgressBar::setPercentage(float percent) {
    // NaN would poison the draw; treat it as empty.
    percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || percent_ <= 0) {
        return;
    }
    // The same fraction shortens the quad and the texture range, which keeps the picture's scale:
    // at 25 percent a picture 200 points wide gives a 50 point quad showing 0 to 0.25 of the
    // texture.
    const float f = percent_ / 100.0f;
    const Size s = getContentSize();
    renderer.drawQuad(texture_.get(), world, Rect(0, 0, s.width * f, s.height), Rect(0, 0, f, 1),
                      Renderer::vertexColour(getColor(), getOpacity()), BlendPair::normal());
}

} // namespace engine
