/*
 * Builds a board and a glass, then answers taps on the glass by locking the board, counting, and
 * finally calling the parent before handing back.
 */
#include "RinsePopup.h"

#include "WashActivity.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"

bool RinsePopup::init() {
    if (!ActivityPopup::init()) return false;
    board_ = createSprite(this, "WashTest_Panel.png", {384, 650}, 0);
    setBusyNode(board_.get());
    glass_ = createSprite(this, "WashTest_Plate.png", kGlassPosition, 1);
    if (mainHint()) mainHint()->ShowTapHintHand(kGlassPosition, 0, 0);
    return true;
}

bool RinsePopup::touchBegan(engine::Vec2 point) {
    if (!glass_->getBoundingBox().containsPoint(point)) return true;
    TapSound();
    Touch_Method(kTapLockSeconds);
    // Taps 1 and 2 stop here; the third makes 3 < 3 false and goes on.
    if (++taps_ < kTapsToRinse) return true;
    if (auto* wash = parentAs<WashActivity>()) wash->plateRinsed();
    handBack();
    return true;
}
