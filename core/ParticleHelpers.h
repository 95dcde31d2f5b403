#pragma once
// The celebration particles: a burst when a tool is used up, a shower when a phase ends.

#include <string>

#include "engine/math/Geometry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
class Node;
}

// toolComplete: the current level's burst at position, with "PARTICLE.mp3".
// Otherwise the phase-complete shower with "cheer.mp3", always just below the
// bottom edge of the screen at its centre, whatever position says.
engine::ParticleSystemPtr AddParticle(engine::Node* parent, engine::Vec2 position, bool stopAtOnce, bool autoRemove,
                                      int zOrder, bool toolComplete);

// The burst description AddParticle picks for a level.
std::string toolCompleteParticleFile(int level);
