/*
 * Shows the level thumbnails in a container that scrolls vertically and starts the level that is
 * tapped. init builds the grid and either restores the remembered scroll position or plays the
 * intro scroll; the touch methods then tell a drag from a tap. chooseLevel starts an open level
 * after a short delay, or opens a popup for a locked one while WatchAdCallBack polls the settings
 * for the reward. WhichLevel and LevelScreenCurrentPosi are globals, so the choice and the scroll
 * position outlive this scene.
 */
#include "menus/LevelScreen.h"

#include <string>

#include "bridge/BridgeClass.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "core/SettingsKeys.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "menus/LevelSelectionFrame.h"
#include "menus/MainLevelScreen.h"
#include "core/activity/TouchListening.h"
#include "core/activity/TouchLog.h"
#include "core/activity/SceneWrapper.h"
#include "menus/WatchAdPopup.h"

namespace act = engine::actions;

namespace {

constexpr float kLeftColumnX = 194;
constexpr float kRightColumnX = 574;
constexpr float kFirstRowY = 870;
constexpr float kRowGap = 435;
constexpr int kThumbnailZ = 4;
constexpr float kPulseScale = 0.93f;
constexpr double kPulseSeconds = 1;

// Longer than the intro's 0.5 s wait plus 2 s scroll, because a touch let in earlier would stop
// the scroll halfway through onTouchBegan.
constexpr float kIntroLockSeconds = 2.6f;
constexpr double kIntroWaitSeconds = 0.5;
constexpr double kIntroScrollSeconds = 2;
constexpr double kCloudSeconds = 5;

constexpr int kPopupZ = 1000;
constexpr double kPopupGrowSeconds = 0.5;
constexpr float kStartLockSeconds = 9;
constexpr double kStartDelaySeconds = 0.1;

constexpr const char* kRewardPollKey = "WatchAdCallBack";

// Wait, shrink a little, grow back; each thumbnail keeps its own wait.
void pulse(engine::Node* thumbnail, engine::Random& random) {
    const double wait = 0.3 + 0.7 * random.uniformReal();
    thumbnail->runAction(act::repeatForever(act::sequence(
        {act::delay(wait), act::scaleTo(kPulseSeconds, kPulseScale), act::scaleTo(kPulseSeconds, 1.0f)})));
}

float clampScroll(float y) {
    if (y < 0) return 0;
    if (y > LevelScreen::kLowestScroll) return LevelScreen::kLowestScroll;
    return y;
}

}  // namespace

engine::ScenePtr LevelScreen::createScene() { return sceneWith<LevelScreen>(); }

bool LevelScreen::init() {
    if (!initFrame("LevelScreen")) return false;

    auto container = engine::Layer::create();
    addChild(container, 0);
    container_ = container.get();
    buildThumbnails();

    container_->setPosition(LevelScreenCurrentPosi);
    engine::logDebug("LevelScreenCurrentPosi.y===%f", container_->getPositionY());
    if (!isMainScreen) playIntroScroll();
    schedule("CloudCreate", kCloudSeconds, [this](float) { CloudCreate(); });

    raiseByHeightAdjust();
    return true;
}

void LevelScreen::buildThumbnails() {
    engine::Random& random = engine::random();
    engine::SettingsStore& store = engine::settings();
    for (int level = 1; level <= kLevelCount; ++level) {
        const float x = level % 2 == 1 ? kLeftColumnX : kRightColumnX;
        // Integer division puts two levels in a row, odd ones on the left. Level 5 gives row 2, so
        // y is 870 - 2 * 435 = 0 plus half of HeightAdjust; later rows lie below that and come
        // into view as the container moves up.
        const float y = kFirstRowY + HeightAdjust / 2 - kRowGap * static_cast<float>((level - 1) / 2);
        engine::Sprite* thumbnail =
            createSprite(container_, "LS_Level" + std::to_string(level) + ".png", {x, y}, kThumbnailZ).get();
        thumbnail->setName("level" + std::to_string(level));
        pulse(thumbnail, random);
        const engine::Size size = thumbnail->getContentSize();
        engine::Sprite* badge =
            createSprite(thumbnail, "VideoPopupLock.png", {size.width / 2, size.height / 2}, kThumbnailZ).get();
        // A level without a saved flag counts as locked. The badge's visibility is also the lock
        // state that chooseLevel reads, so hiding it opens the level.
        badge->setVisible(!store.getBool(settings_keys::levelFlag(level), false));
        thumbnails_[level - 1] = thumbnail;
        lockBadges_[level - 1] = badge;
    }
}

// The first visit of a run starts at the last rows and scrolls up to the first.
void LevelScreen::playIntroScroll() {
    isMainScreen = true;
    container_->setPosition(0, kLowestScroll);
    Touch_Method(kIntroLockSeconds);
    container_->runAction(
        act::sequence({act::delay(kIntroWaitSeconds), act::moveTo(kIntroScrollSeconds, engine::Vec2{0, 0})}));
}

bool LevelScreen::onTouchBegan(engine::Touch& touch) {
    const engine::Vec2 point = trackTouch(touch);
    if (inputLocked()) return false;
    if (touchHits(*homeButton_, touch)) {
        leaveThroughHome(MainLevelScreen::createScene());
        return true;
    }
    touchStart_ = point;
    // Ends a scroll still under way, which would otherwise fight the finger over the container's
    // position.
    container_->stopAllActions();
    return true;
}

void LevelScreen::onTouchMoved(engine::Touch& touch) {
    trackTouch(touch);
    const float y = container_->getPositionY() + touch.getDelta().y;
    engine::logDebug("%f", y);
    container_->setPositionY(clampScroll(y));
}

void LevelScreen::onTouchEnded(engine::Touch& touch) {
    const engine::Vec2 point = trackTouch(touch);
    // Saved before the early returns, so a plain drag or a touch that ends under a lock is
    // remembered too.
    LevelScreenCurrentPosi = container_->getPosition();
    // A reward or a choice may have locked input while the finger was down.
    if (inputLocked()) return;
    // Compares only the start and end points: a finger that wanders off and returns to within
    // kTapSlack still counts as a tap.
    if (point.distance(touchStart_) > kTapSlack) return;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (!touchHits(*thumbnails_[level - 1], touch)) continue;
        chooseLevel(level);
        return;
    }
    logTouchEnd(nullptr, point);
}

void LevelScreen::chooseLevel(int level) {
    // Set before the lock check, since the reward path reads WhichLevel later to save the flag and
    // start the level.
    WhichLevel = level;
    if (lockBadges_[level - 1]->isVisible()) {
        openLockedLevelPopup(level);
        return;
    }
    // The lock far outlasts the 0.1 s delay, so a second tap cannot choose another level before
    // the redirect.
    Touch_Method(kStartLockSeconds);
    TapSound();
    BridgeClass::Show_Admob_FullAd();
    runAction(act::sequence({act::delay(kStartDelaySeconds), act::callFunc([level] {
                                 WhichLevel = level;
                                 engine::logDebug("WhichLevel==%d", level);
                                 RedirectView(WhichLevel);
                             })}));
}

void LevelScreen::openLockedLevelPopup(int level) {
    selectedIndex_ = level - 1;
    auto popup = engine::makeNode<WatchAdPopup>();
    if (!popup) {
        engine::log("locked-level popup could not be built");
        return;
    }
    popup->setScale(0);
    addChild(popup, kPopupZ, kPopupTag);
    popup->runAction(act::scaleTo(kPopupGrowSeconds, 1.0f));
    // Interval 0 checks on every tick. The poll stops itself once the reward is found.
    schedule(kRewardPollKey, 0, [this](float) { WatchAdCallBack(); });
}

void LevelScreen::WatchAdCallBack() {
    engine::SettingsStore& store = engine::settings();
    if (!store.getBool(settings_keys::WatchAdShowSuccessFully, false)) return;
    // Cleared as soon as it is seen, so one reward opens one level and a later popup does not find
    // a stale flag.
    store.setBool(settings_keys::WatchAdShowSuccessFully, false);
    unschedule(kRewardPollKey);
    lockBadges_[selectedIndex_]->setVisible(false);
    store.setBool(settings_keys::levelFlag(WhichLevel), true);
    // Written out before the level starts, so the unlock is not left waiting in memory.
    store.flush();
    startLevelSoon();
    removeChildByTag(kPopupTag);
}

void LevelScreen::startLevelSoon() {
    Touch_Method(kStartLockSeconds);
    // Reads WhichLevel when the delay ends, whereas chooseLevel captures its level up front.
    runAction(act::sequence({act::delay(kStartDelaySeconds), act::callFunc([] { RedirectView(WhichLevel); })}));
}
