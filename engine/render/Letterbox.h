// Where a frame of fixed size sits in a window of any size: scaled uniformly to the largest that
// fits, centred, the rest left to bars. Drawing and touches go through the same numbers, so a
// touch lands where the picture under it was drawn.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct Letterbox {
    float scale = 1; // drawable pixels per frame point
    // The frame's rectangle in drawable pixels, y down from the top-left.
    int x = 0, y = 0, width = 0, height = 0;

    // `frame` in points, `drawable` in pixels; an empty frame or drawable gives an empty box.
    static Letterbox fit(Size frame, Size drawable);
    // A drawable pixel as a frame point (y down), outside the frame when the pixel is on a bar.
    Vec2 toFrame(Vec2 drawablePixel, Size frame) const;
};

} // namespace engine
