// One finger (or the mouse) on the screen: where it is now, where it was at the previous event
// and where it went down, in world points (y-up).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

} // namespace engine
