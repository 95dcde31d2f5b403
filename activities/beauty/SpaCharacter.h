#pragma once
// The character of the spa and the salon, seen from the shoulders up: face, sides,
// body and top of the head by WhichCharacter, and eyes that blink every 3.2 s.

#include <array>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Node;
}

struct SpaCharacter {
    enum Part { Face, LeftSide, RightSide, Body, HeadTop, PartCount };
    std::array<engine::Sprite*, PartCount> parts{};
    engine::Sprite* openEyes = nullptr;
    engine::Sprite* closedEyes = nullptr;
};

// The spa lays the top of the head over the eyes; the salon lays the eyes over it.
enum class HeadTop { OverEyes, UnderEyes };

// Adds the character to parent at z-order 0, in drawing order: face, sides, body,
// then the open eyes, the closed eyes (placed at closedEyesAt, which differs between
// the scenes) and the top of the head, that last one before or after the eyes.
// The nail spa shows the same face with its own closed eyes.
SpaCharacter addSpaCharacter(engine::Node& parent, engine::Vec2 closedEyesAt, HeadTop headTop,
                             const char* closedEyesImage = "SV_EB%d.png");

// "%d" in pattern takes WhichCharacter; a character number without images falls back to 1.
std::string characterImage(const char* pattern);
