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

// Which basket, where it waits and where it comes to rest.
struct BasketLook {
    const char* backImage;
    const char* frontImage;
    engine::Vec2 away;
    engine::Vec2 home;
};
// The basket of the laundry and the washing machine rides in from the right; the
// drying line's from the left.
constexpr BasketLook kLaundryBasket{"BV_P1_Basket1.png", "BV_P1_Basket2.png", {1415.6f, 156}, {615.6f, 156}};
constexpr BasketLook kDryingBasket{"BV_P2_Basket1.png", "BV_P2_Basket2.png", {-300, 156}, {200, 156}};

// Adds both halves away; the back slides home with the panel entry, the front in 0.5 s
// with a back-out ease.
LaundryBasket addLaundryBasket(engine::Node& parent, const BasketLook& look);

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
