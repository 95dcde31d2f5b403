#pragma once
// The laundry basket the bath level carries its clothes in: a back (z 1) and a
// front (z 3), with the clothes placed between them. It rides in from off screen.

#include <cstdint>

#include "core/activity/ActivityLayer.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

struct LaundryBasket {
    engine::Sprite* back = nullptr;
    engine::Sprite* front = nullptr;
};

// Adds both halves at from; the back slides to to with the panel entry, the front in
// 0.5 s with a back-out ease.
LaundryBasket addLaundryBasket(engine::Node& parent, const char* backImage, const char* frontImage, engine::Vec2 from,
                               engine::Vec2 to);

// A piece of clothing put down where it belongs: the held copy goes, the piece shows
// at at with its mark and z-order, the arrows hide and the burst plays at burstAt.
struct PieceDrop {
    engine::Vec2 at;
    std::uint8_t mark;
    int z;
    engine::Vec2 burstAt;
    bool praise = true;
};
void putPieceDown(ActivityLayer& scene, engine::Sprite& piece, const PieceDrop& drop);
