#pragma once
// The game's sound calls: taps, one-shot effects, background music and the
// throttled praise. Effects ignore the sound switch; only music volume follows it.

#include <string>

#include "engine/services/AudioEngine.h"

namespace engine {
class Node;
}

void TapSound();
void TapButtonSound();
// Once, no loop, pitch 1, pan 0, gain 1; returns the id so a caller can stop it.
engine::SoundId PlaySound(const std::string& file);
// Stops the current music (keeping it loaded), loops file, then sets the music volume.
void PlayBackgroundMusic(const std::string& file, float volume);
// A random praise, at most once per 3 s per node and never while the node is busy.
void AppriciationSound(engine::Node* node);
