/*
 * Plays the washing of a plate with two tools on top of ActivityLayer, which reports picks and
 * moves through the onTool hooks. Each move that puts a tool's copy over the plate counts as one
 * stroke in strokes_, and the stroke that reaches kStrokesPerTool finishes that tool. Sponge
 * strokes also fade the dirt, while towel strokes each ask for a sound. Both finishing paths end
 * in the same check, so the tools can be finished in either order and the second one completes the
 * level.
 */
#include "WashActivity.h"

#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/services/Services.h"

namespace {

struct ToolSlot {
    const char* image;
    engine::Vec2 slot;  // in the tool panel's space
    const char* sound;
    bool loops;
};

// The rows must stay in the order of the Tool enum, because a tool's index picks its row here and
// its counter in strokes_.
constexpr std::array<ToolSlot, 2> kTools = {{
    {"WashTest_Sponge.png", {130, 90}, "shampoo rub.mp3", true},
    {"WashTest_Towel.png", {390, 90}, "towel clean.mp3", false},
}};

constexpr engine::Vec2 kBackgroundPosition{384, 650};
constexpr float kArrowAngle = 180;
constexpr int kArrowDown = 0;
constexpr int kToolCompleteZ = 10;
constexpr float kAfterToolLockSeconds = 1;
constexpr float kTowelFoldSeconds = 0.5f;
constexpr float kLevelEndLockSeconds = 1.1f;

ActivitySetup washSetup(InputStyle style) {
    ActivitySetup setup;
    setup.style = style;
    return setup;
}

}  // namespace

WashActivity::WashActivity(InputStyle style) : ActivityLayer(washSetup(style)) {}

WashActivity::WashActivity(ActivitySetup setup) : ActivityLayer(setup) {}

bool WashActivity::init() {
    if (!ActivityLayer::init()) return false;
    background_ = createSprite(this, "WashTest_Background.png", kBackgroundPosition, -1);
    setBusyNode(background_.get());
    plate_ = createSprite(this, "WashTest_Plate.png", kPlatePosition, 1);
    const engine::Size plateSize = plate_->getContentSize();
    // The dirt is a child of the plate, so its position is in the plate's own space and half the
    // plate's size centres it.
    dirt_ = createSprite(plate_.get(), "WashTest_Dirt.png", {plateSize.width / 2, plateSize.height / 2});
    buildPanel();
    showTapHandAtNextTool();
    return true;
}

void WashActivity::buildPanel() {
    panel_ = createSprite(this, "WashTest_Panel.png", kPanelPosition, 2);
    for (const ToolSlot& tool : kTools) {
        ToolLook look;
        look.tapHandOffset = kTapHandOffset;
        look.copyZ = kCopyZ;
        addTool(createSprite(panel_.get(), tool.image, tool.slot), look);
    }
}

bool WashActivity::isClean() const { return strokes(kSponge) >= kStrokesPerTool && strokes(kTowel) >= kStrokesPerTool; }

void WashActivity::onToolPicked(int index, engine::Sprite& /*copy*/) {
    HideAllArrowHint();
    arrowHint(index)->ShowArrowHint(kArrowOverPlate, kArrowAngle, 0, kArrowDown);
    const ToolSlot& tool = kTools[static_cast<std::size_t>(index)];
    // Only a looping sound starts at the pick; its handle goes to the tools so that finishSponge
    // can stop it. The towel's sound is asked for in scrub instead.
    if (tool.loops) tools().setLoopingSound(engine::audio().playEffect(tool.sound, true));
}

void WashActivity::onToolMoved(int index, engine::Sprite& copy) {
    // Copy and plate share this layer as parent.
    if (!plate_->getBoundingBox().containsPoint(copy.getPosition())) return;
    scrub(index);
}

void WashActivity::scrub(int index) {
    int& done = strokes_[static_cast<std::size_t>(index)];
    ++done;
    if (index == kSponge) {
        // With four strokes needed the opacity goes 191, 127, 63, 0. Further strokes make left
        // negative, and the test for that keeps the value from wrapping round in the unsigned
        // byte.
        const int left = kStrokesPerTool - done;
        dirt_->setOpacity(static_cast<std::uint8_t>(left > 0 ? 255 * left / kStrokesPerTool : 0));
        // Equality, not >=, makes the finish run once although the count can go on rising.
        if (done == kStrokesPerTool) finishSponge();
    } else {
        PlaySound(kTools[kTowel].sound);
        if (done == kStrokesPerTool) finishTowel();
    }
}

void WashActivity::finishSponge() {
    tools().stopLoopingSound();
    HideAllArrowHint();
    finishHeldTool(kPlatePosition, kToolCompleteZ);
    if (setup().style == InputStyle::ListenerSwitch)
        HoldTouchOFF(kAfterToolLockSeconds);
    else
        Touch_Method(kAfterToolLockSeconds);
    finishLevelWhenClean();
}

// The towel folds under a busy lock and goes back through the drop path, used.
void WashActivity::finishTowel() {
    tools().thumbnail(kTowel)->setOpacity(kUsedOpacity);
    Touch_Method(kTowelFoldSeconds);
    toolTouchEnd();
    // When no tool is left to point at, the call returns false and the hint is hidden.
    if (!showTapHandAtNextTool()) mainHint()->HideHint();
    finishLevelWhenClean();
}

void WashActivity::finishLevelWhenClean() {
    if (!isClean()) return;
    LevelEnd end;
    // The other input style keeps the lock time that LevelEnd starts with.
    if (setup().style == InputStyle::BusyLock) end.lockSeconds = kLevelEndLockSeconds;
    completeLevel(end);
}
