#include "menus/LevelSelectionFrame.h"

#include "core/Globals.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/app/Director.h"
#include "menus/MenuEffects.h"
#include "menus/MenuLayer.h"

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

LevelSelectionFrame buildLevelSelectionFrame(engine::Node* layer) {
    LevelSelectionFrame frame;
    frame.background = createSprite(layer, "LS_BG.png", kBackgroundPosition, 0).get();
    // Half the extra height: the button keeps near the top on tall screens.
    frame.homeButton = createSprite(layer, "LS_home.png", {kHomeX, kHomeY + HeightAdjust / 2}, kHomeZ).get();
    frame.homeButton->setName("home");
    return frame;
}

void leaveThroughHomeButton(MenuLayer& layer, engine::Sprite* homeButton, engine::ScenePtr destination) {
    TapSound();
    bounceThen(homeButton, kHomePressScale, kHomePressStepSeconds);
    layer.Touch_Method(kHomeLockSeconds);
    engine::Director::instance().replaceSceneWithFade(kFadeSeconds, std::move(destination));
}
