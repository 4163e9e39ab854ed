// One frame of a picture: a texture and the rectangle of it to show, in the texture's points (its
// 1x pixels, whichever set is loaded) with the origin at the top-left corner of the picture as
// stored (rows top to bottom), as sprite sheets are laid out. A frame of size 0 means the whole
// texture.
#pragma once

#include "engine/core/Geometry.h"

#include <memory>

namespace engine {

class Texture;

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect; // origin: top-left of the region, in texture points, y down
};

} // namespace engine
