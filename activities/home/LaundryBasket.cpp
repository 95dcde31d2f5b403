/*
 * Builds a two-part clothes basket that slides into a scene, and does the shared steps that end a
 * drag when a piece of clothing reaches its place.
 */
#include "activities/home/LaundryBasket.h"

#include "core/EffectHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"

namespace act = engine::actions;

namespace {
constexpr int kBackZ = 1;
constexpr int kFrontZ = 3;
constexpr double kFrontSlideSeconds = 0.5;
constexpr int kBurstZ = 10;
}  // namespace

LaundryBasket addLaundryBasket(engine::Node& parent, const BasketLook& look) {
    LaundryBasket basket;
    // The struct keeps raw pointers, so it is usable just as long as the parent keeps the two
    // halves.
    basket.back = createSprite(&parent, look.backImage, look.away, kBackZ).get();
    basket.front = createSprite(&parent, look.frontImage, look.away, kFrontZ).get();
    ToolEntry(basket.back, look.home, 0);
    basket.front->runAction(act::easeBackOut(act::moveTo(kFrontSlideSeconds, look.home)));
    return basket;
}

void putPieceDown(ActivityLayer& scene, engine::Sprite& piece, const PieceDrop& drop) {
    scene.HideAllArrowHint();
    piece.setOpacity(drop.mark);
    piece.setLocalZOrder(drop.z);
    piece.setVisible(true);
    piece.setPosition(drop.at);
    scene.tools().release();
    scene.toolCompleteFeedback(drop.burstAt, kBurstZ, drop.praise);
}
