// Where a picture is drawn: the alpha of every pixel of a picture file, for telling a point on the
// picture's shape from one on its transparent surround (a sprite's box holds both). Read once a
// path and kept, like the texture cache's pictures.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AlphaMask {
public:
    // The mask of the picture at `relativePath` (resolved through FileService). One that cannot be
    // read is an empty mask, which covers nothing, after one warning line naming the path. Always
    // the 1x file: its pixels are the picture's points whichever set the texture cache loads.
    static std::shared_ptr<const AlphaMask> of(const std::string& relativePath);

    // Whether the pixel under `point` has an alpha of at least `least`. The point is in the
    // picture's own pixels with the origin at its lower-left corner, as in a sprite's node space;
    // points off the picture are not covered.
    bool covers(Vec2 point, uint8_t least = 128) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> alpha_; // top row first
};

} // namespace engine
