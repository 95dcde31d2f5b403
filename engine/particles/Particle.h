#pragma once
// One live particle of a particle system, in the emitter's own space.

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

struct Particle {
    Vec2 position;         // from the emitter's origin
    Vec2 emitterPosition;  // the emitter's position in its parent when this particle was born
    Color4F color;
    Color4F colorPerSecond;
    float size = 0;
    float sizePerSecond = 0;
    float rotation = 0;  // degrees, clockwise
    float rotationPerSecond = 0;
    float timeToLive = 0;

    // Gravity emitters.
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radius emitters: angle in radians.
    float angle = 0;
    float anglePerSecond = 0;
    float radius = 0;
    float radiusPerSecond = 0;
};

}  // namespace engine
