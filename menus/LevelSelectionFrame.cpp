/*
 * Builds the common part of a level-selection screen and carries out its exit. A screen calls
 * initFrame from its own init before placing anything else, because it creates the sprites that
 * touch handling reads later. leaveThroughHome then takes over the finished destination scene and
 * fades to it.
 */
#include "menus/LevelSelectionFrame.h"

#include "core/Globals.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/app/Director.h"
#include "menus/AdPlacement.h"
#include "menus/MenuEffects.h"

namespace {
constexpr engine::Vec2 kBackgroundPosition{384, 650};
constexpr float kHomeX = 65;
constexpr float kHomeY = 1100;
constexpr int kHomeZ = 11;
constexpr float kHomePressScale = 0.9f;
constexpr double kHomePressStepSeconds = 0.15;
constexpr float kHomeLockSeconds = 2;
constexpr double kFadeSeconds = 1;
}  // namespace

bool LevelSelectionFrame::initFrame(const char* name) {
    if (!MenuLayer::init()) return false;
    setName(name);
    showTopBannerInsteadOfBox();
    listenForInput(false);

    background_ = createSprite(this, "LS_BG.png", kBackgroundPosition, 0).get();
    // Half the extra height: the button keeps near the top on tall screens.
    homeButton_ = createSprite(this, "LS_home.png", {kHomeX, kHomeY + HeightAdjust / 2}, kHomeZ).get();
    homeButton_->setName("home");
    setBusyNode(background_);
    return true;
}

void LevelSelectionFrame::leaveThroughHome(engine::ScenePtr destination) {
    TapSound();
    bounceThen(homeButton_, kHomePressScale, kHomePressStepSeconds);
    // The lock outlasts the 1 s fade, so a screen that checks inputLocked ignores a second tap
    // during the whole transition.
    Touch_Method(kHomeLockSeconds);
    engine::Director::instance().replaceSceneWithFade(kFadeSeconds, std::move(destination));
}
