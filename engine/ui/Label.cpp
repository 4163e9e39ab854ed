/*
 * Keeps a texture of the label's text and draws it as one tinted quad. Changes to text or font go
 * through redraw(), which also resets the content size, so draw() only uses what is ready.
 */
#include "engine/ui/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontCache.h"

#include <cmath>

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontFamily, float fontSize) {
    auto label = std::make_shared<Label>();
    // Assigned directly, not through setString(), so the text is rendered once, after the font is
    // known.
    label->text_ = text;
    label->setFont(fontFamily, fontSize);
    return label;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        redraw();
    }
}

void Label::setFont(const std::string& fontFamily, float fontSize) {
    family_ = fontFamily;
    size_ = fontSize;
    redraw();
}

void Label::redraw() {
    // Sizes round to whole points: 12.5 becomes 13, while 0.4 becomes 0, which draws nothing and
    // has no line height.
    const int points = int(std::lround(size_));
    texture_ = FontCache::shared().renderText(family_, points, text_);
    if (texture_) {
        setContentSize(texture_->size());
    } else {
        // Empty text keeps the line's height, so a label laid out before its text arrives stays put.
        setContentSize({0, float(text_.empty() ? FontCache::shared().lineHeight(family_, points) : 0)});
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) {
        return;
    }
    const Size s = getContentSize();
    renderer.drawQuad(texture_.get(), world, Rect(0, 0, s.width, s.height), Rect(0, 0, 1, 1),
                      Renderer::vertexColour(getColor(), getOpacity()), BlendPair::normal());
}

} // namespace engine
