/*
 * Fits a frame into a drawable as a centred rectangle of whole pixels and maps pixels back through
 * it.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Size frame, Size drawable) {
    Letterbox box;
    // Negated so that a NaN side also gives the empty box.
    if (!(frame.width > 0 && frame.height > 0 && drawable.width > 0 && drawable.height > 0)) {
        box.scale = 0;
        return box;
    }
    box.scale = std::min(drawable.width / frame.width, drawable.height / frame.height);
    // Whole pixels, never past the drawable: the side that fills it fills it exactly.
    box.width = std::clamp(int(std::lround(frame.width * box.scale)), 1, int(drawable.width));
    box.height = std::clamp(int(std::lround(frame.height * box.scale)), 1, int(drawable.height));
    // An odd spare pixel goes to the far bar: 101 across a box of 100 gives x = 0.
    box.x = (int(drawable.width) - box.width) / 2;
    box.y = (int(drawable.height) - box.height) / 2;
    return box;
}

Vec2 Letterbox::toFrame(Vec2 drawablePixel, Size frame) const {
    if (width <= 0 || height <= 0) {
        return {0, 0};
    }
    // Divides by the rounded box, not by scale, so its edges map exactly onto the frame's.
    return {(drawablePixel.x - float(x)) * frame.width / float(width),
            (drawablePixel.y - float(y)) * frame.height / float(height)};
}

} // namespace engine
