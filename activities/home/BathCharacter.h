#pragma once
// The character of the bath level: seven parts and the eyes that blink shut for
// 0.2 s every 3.2 s. The laundry basket scene and the bath place her the same way;
// only the z-orders differ.

#include <array>

#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

struct BathCharacter {
    enum Part { Legs, Body, Head, LeftArm, RightArm, OpenEyes, Hair, PartCount };
    std::array<engine::Sprite*, PartCount> parts{};
    engine::Sprite* eyeBlink = nullptr;
};

// Adds the parts of the chosen character ("BV_Ch%d_Part%d.png") and its blink
// ("Bath_Eb%d.png") to parent at partZ; the head sits one lower, under the face parts.
BathCharacter addBathCharacter(engine::Node& parent, int partZ);
