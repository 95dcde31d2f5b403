#pragma once
// The settings of one particle emitter, read from the XML property list that
// particle editors write. A missing or malformed file gives an invalid, empty
// description and one log line; nothing here throws.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

struct ParticleDescription {
    enum class EmitterType { Gravity = 0, Radius = 1 };

    // A value and how far each particle may stray from it, either way.
    struct Range {
        float value = 0;
        float variance = 0;
    };
    struct ColorRange {
        Color4F value{0, 0, 0, 0};
        Color4F variance{0, 0, 0, 0};
    };

    // Reads the file through the asset lookup; logs a miss once per name.
    static ParticleDescription load(const std::string& fileName);
    // sourceName labels log lines and stands in for a texture name when only embedded data exists.
    static ParticleDescription parse(std::string_view xml, const std::string& sourceName);

    // False for a missing or malformed file: such a system never emits.
    bool valid = false;
    std::string sourceName;

    EmitterType emitterType = EmitterType::Gravity;
    float duration = -1;  // seconds of emission; negative = endless
    int maxParticles = 0;
    Range lifespan;
    // Particles per second; maxParticles / lifespan unless the file gives one.
    float emissionRate = 0;

    Range angle;  // degrees, counter-clockwise from +x (90 = up)
    Range speed;
    Vec2 gravity;
    Range radialAcceleration;
    Range tangentialAcceleration;

    ColorRange startColor;
    ColorRange finishColor;
    Range startSize;
    Range finishSize{-1, 0};  // value -1: every particle keeps its start size
    Range rotationStart;
    Range rotationEnd;

    // Editors write the emitter's spot on their own canvas here; systems are placed
    // by the game instead, so only the variance spreads where particles are born.
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;

    // Radius emitters: particles circle the emitter while the radius goes from max to min.
    Range maxRadius;
    Range minRadius;
    Range rotatePerSecond;  // degrees per second

    int blendSource = 0;
    int blendDestination = 0;

    std::string textureFileName;
    // Decoded from the file's embedded texture data; null when there is none or it is unreadable.
    std::shared_ptr<const Image> embeddedTexture;
};

}  // namespace engine
