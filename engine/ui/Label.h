// A line (or lines) of text in a system font picked by family name and size, drawn in white and
// tinted by the node's colour, so setColor() gives the text colour. The text is drawn into a
// texture whenever it, the font or the size changes; the content size is that texture's size.
// Anchor (0.5, 0.5). A font that cannot be found leaves the label empty after one warning.
#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

class Label : public Node {
public:
    Label();
    ~Label() override;

    // `fontFamily` as fontconfig names families ("Arial", "Quicksand:bold") or an asset path of a
    // .ttf file; `fontSize` in points.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontFamily,
                                         float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& text() const { return text_; }
    void setFont(const std::string& fontFamily, float fontSize);
    const std::string& getFontFamily() const { return family_; }
    float getFontSize() const { return size_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "label"; }
    std::string textContent() const override { return text_; }

private:
    void redraw();

    std::string text_;
    std::string family_;
    float size_ = 0;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
