/*
 * Shows the selectable characters and turns a tap into a stored choice plus a scene change. init
 * lays the sprites and gives each an endless motion; a touch is tested against the home button
 * first and then the characters. A choice locks input, records the number and leaves after a short
 * delay, so the level list is built with the choice already in place.
 */
#include "menus/MainLevelScreen.h"

#include <string>

#include "core/Globals.h"
#include "core/ParticleHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/services/Services.h"
#include "menus/LevelScreen.h"
#include "menus/LevelSelectionFrame.h"
#include "menus/MainScreen.h"
#include "core/activity/TouchListening.h"
#include "core/activity/SceneWrapper.h"

namespace act = engine::actions;

namespace {

constexpr engine::Vec2 kCharacterPositions[MainLevelScreen::kCharacterCount] = {
    {188, 926}, {555, 895}, {370, 552}, {196, 202}, {588, 202}};
constexpr int kCharacterZ = 4;

constexpr double kChosenLockSeconds = 9;
constexpr int kBurstZ = 1000;
constexpr double kLeaveDelaySeconds = 0.1;
constexpr double kFadeSeconds = 0.5;

// Wait, shrink a little, grow back: each character keeps its own rhythm for the screen's life.
void wobble(engine::Node* character, engine::Random& random) {
    // The three durations are drawn once and then repeated, which keeps the characters out of
    // step. A draw of 0.5 gives a wait of 0.55 s, and the same draw gives a shrink or grow of 1.25
    // s.
    const double wait = 0.2 + 0.7 * random.uniformReal();
    const double shrink = 1 + 0.5 * random.uniformReal();
    const double grow = 1 + 0.5 * random.uniformReal();
    character->runAction(act::repeatForever(
        act::sequence({act::delay(wait), act::scaleTo(shrink, 0.9f), act::scaleTo(grow, 1.0f)})));
}

}  // namespace

engine::ScenePtr MainLevelScreen::createScene() { return sceneWith<MainLevelScreen>(); }

bool MainLevelScreen::init() {
    if (!initFrame("MainLevelScreen")) return false;

    engine::Random& random = engine::random();
    // Numbers start at 1 because image names and WhichCharacter use them; array access subtracts
    // 1.
    for (int number = 1; number <= kCharacterCount; ++number) {
        engine::Sprite* character = createSprite(this, "LS_Main_" + std::to_string(number) + ".png",
                                                 kCharacterPositions[number - 1], kCharacterZ)
                                        .get();
        character->setName("character" + std::to_string(number));
        wobble(character, random);
        characters_[number - 1] = character;
    }

    raiseByHeightAdjust();
    return true;
}

bool MainLevelScreen::onTouchBegan(engine::Touch& touch) {
    trackTouch(touch);
    // Returning false leaves the touch unclaimed, so no moved or ended call follows for it here.
    if (inputLocked()) return false;
    if (touchHits(*homeButton_, touch)) {
        leaveThroughHome(MainScreen::createScene());
        return true;
    }
    for (int number = 1; number <= kCharacterCount; ++number) {
        if (!touchHits(*characters_[number - 1], touch)) continue;
        chooseCharacter(number);
        break;
    }
    return true;
}

void MainLevelScreen::chooseCharacter(int number) {
    // The lock covers the 0.1 s delay and the 0.5 s fade, so a second character can't be chosen on
    // the way out.
    Touch_Method(kChosenLockSeconds);
    AddParticle(this, characters_[number - 1]->getPosition(), false, true, kBurstZ, true);
    WhichCharacter = number;
    // This runs on the layer, not on the background, whose actions belong to the input lock.
    runAction(act::sequence({act::delay(kLeaveDelaySeconds), act::callFunc([] {
                                 engine::Director::instance().replaceSceneWithFade(kFadeSeconds,
                                                                                   LevelScreen::createScene());
                             })}));
}
