#pragma once
// The motions the menu screens share: a title or button that springs up and then
// breathes, and a button bounce that can lead somewhere when it ends.

#include <functional>

namespace engine {
class Node;
}

// Grows to scale 1 in 0.3 s with elastic-in easing and, at the same time, pulses
// for ever: to pulseScale in pulseSeconds, back to 1 in pulseSeconds.
void growAndPulse(engine::Node* node, float pulseScale, double pulseSeconds);

// To scale in stepSeconds, back to 1 in stepSeconds, then afterwards (if given).
void bounceThen(engine::Node* node, float scale, double stepSeconds, std::function<void()> afterwards = nullptr);
