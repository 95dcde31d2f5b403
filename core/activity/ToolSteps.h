#pragma once
// Small steps the scenes build their tools' play from: a sound at most once per
// while, a step run a while later, particles carried by a drag copy, an opacity
// nudged without leaving 0..255.

#include <functional>
#include <string>

#include "core/Seconds.h"
#include "engine/math/Geometry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/AudioEngine.h"

namespace engine {
class Node;
}

// Plays file unless the throttle node runs an action; then keeps it busy for seconds,
// so the sound comes at most once per that time. Returns the id, or 0 when quiet.
engine::SoundId playThrottled(engine::Node* throttle, const std::string& file, Seconds seconds);
// A looping effect; its id stops it.
engine::SoundId playLooping(const std::string& file);

// Runs step after seconds as an action of runner: it dies with the node and a stop of
// the node's actions cancels it, so pick a runner no later lock stops.
void runAfter(engine::Node* runner, Seconds seconds, std::function<void()> step);

// A particle system as a child of a copy, placed at the copy's centre plus fromCentre
// in the copy's own space, optionally mirrored left to right.
engine::ParticleSystemPtr carryParticles(engine::Node& copy, const std::string& file, engine::Vec2 fromCentre, int z,
                                         bool mirrored);

// Adds delta to the opacity, held within 0..255.
void stepOpacity(engine::Node& node, int delta);
