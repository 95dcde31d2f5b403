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

LaundryBasket addLaundryBasket(engine::Node& parent, const char* backImage, const char* frontImage, engine::Vec2 from,
                               engine::Vec2 to) {
    LaundryBasket basket;
    basket.back = createSprite(&parent, backImage, from, kBackZ).get();
    basket.front = createSprite(&parent, frontImage, from, kFrontZ).get();
    ToolEntry(basket.back, to, 0);
    basket.front->runAction(act::easeBackOut(act::moveTo(kFrontSlideSeconds, to)));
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
