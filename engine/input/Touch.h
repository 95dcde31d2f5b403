#pragma once
// One finger's contact, in design units (y up), with where it started and where it was.

#include "engine/math/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    // In view pixels, y down.
    Vec2 viewLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    Vec2 getLocationInView() const { return viewLocation; }
};

}  // namespace engine
