// A bar that shows the left part of a picture, from 0 to 100 percent of its width: the picture is
// cut, not squeezed, so the filled part looks exactly as in the picture. Content size is the
// whole picture's; anchor (0.5, 0.5). A missing picture gives an empty bar after one warning.
#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

class ProgressBar : public Node {
public:
    ProgressBar();
    ~ProgressBar() override;

    // Starts at 0 %.
    static std::shared_ptr<ProgressBar> create(const std::string& picturePath);

    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "progress"; }
    std::string picturePath() const override { return path_; }

private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    float percent_ = 0;
};

} // namespace engine
