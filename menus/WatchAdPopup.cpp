/*
 * Shows a board and two buttons over a dimmed screen and turns a touch on a button into closing
 * the popup or requesting a rewarded video. init creates the sprites that the touch handler tests,
 * so it must succeed before touches arrive. Both actions start a touch lock, and the handler
 * ignores the buttons while input is locked.
 */
#include "menus/WatchAdPopup.h"

#include "bridge/BridgeClass.h"
#include "core/EffectHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "core/activity/TouchListening.h"
#include "core/activity/SceneWrapper.h"

namespace act = engine::actions;

namespace {
constexpr float kDimWidth = 3900;
constexpr float kDimHeight = 2304;
constexpr std::uint8_t kDimOpacity = 150;
constexpr float kDimScale = 5;
constexpr float kCloseLockSeconds = 1;
constexpr float kWatchLockSeconds = 0.5f;
constexpr double kShrinkSeconds = 0.5;
}  // namespace

engine::ScenePtr WatchAdPopup::createScene() { return sceneWith<WatchAdPopup>(); }

bool WatchAdPopup::init() {
    if (!MenuLayer::init()) return false;
    setName("WatchAdPopup");
    listenForInput(true);

    // 3900 by 2304 scaled by 5 covers 19500 by 11520 units; opacity 150 of 255 is about 59 percent
    // black.
    auto dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, kDimWidth, kDimHeight);
    dim->setScale(kDimScale);
    addChild(dim);
    board_ = createSprite(this, "VideoPopupPopup.png", {384, 627}).get();
    closeButton_ = createSprite(this, "VideoPopupClose.png", {613, 840}).get();
    watchButton_ = createSprite(this, "VideoPopupWatchButton.png", {394, 401}).get();
    setBusyNode(board_);
    closeButton_->setName("close");
    watchButton_->setName("watch");
    PlaySound("popup in.mp3");
    return true;
}

bool WatchAdPopup::onTouchBegan(engine::Touch& touch) {
    trackTouch(touch);
    if (inputLocked()) return true;
    if (touchHits(*closeButton_, touch)) {
        close();
    } else if (touchHits(*watchButton_, touch)) {
        watch();
    }
    return true;
}

void WatchAdPopup::close() {
    TapSound();
    ScaleInOutEffectOnce(closeButton_);
    // The lock of 1 second outlasts the shrink of 0.5 seconds, so the popup is gone before the
    // buttons could answer again.
    Touch_Method(kCloseLockSeconds);
    PlaySound("popup out.mp3");
    runAction(act::sequence({act::scaleTo(kShrinkSeconds, 0.0f), act::removeSelf()}));
}

void WatchAdPopup::watch() {
    TapSound();
    ScaleInOutEffectOnce(watchButton_);
    Touch_Method(kWatchLockSeconds);
    BridgeClass::Show_Reward_Ad();
}
