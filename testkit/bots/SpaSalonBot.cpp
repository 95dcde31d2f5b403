#include "testkit/bots/SpaSalonBot.h"

#include <string>
#include <vector>

#include "activities/beauty/SpaViewLayout.h"
#include "core/ImageNames.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Sprite;
using engine::Vec2;

// Twice the longest wait a perfect player meets at each step.
constexpr double kStartTimeout = 3.0;      // 1.2 s start lock
constexpr double kHandOverTimeout = 6.0;   // 2 s lock, re-locked 1 s later for 2 s
constexpr double kLemonClockTimeout = 11.0;  // 0.2 + 5 + 0.2 s clock
constexpr double kSalonTimeout = 8.0;      // 2.5 s, then a 1 s fade
constexpr double kLockTimeout = 5.0;       // 2 s lock
// A rub takes 241 hit moves, a cross-fade 236; moves that miss are allowed for.
constexpr int kRubMoves = 400;
constexpr int kSteamMoves = 120;
// Each hair: the pluck animation of the previous one lasts 0.2 s.
constexpr int kHoldMovesPerHair = 30;
constexpr int kPimpleMoves = 3;

bool idle(const Sprite& background) { return !background.isBusy(); }

// The copy in the finger: a sprite of that image tagged with the tool's number.
Sprite* heldCopy(const Harness& game, const std::string& image, int tool) {
    for (Sprite* sprite : spritesShowing(game, image))
        if (sprite->getTag() == tool && sprite->getLocalZOrder() == 100) return sprite;
    return nullptr;
}

// Whichever character was chosen, its body parts share a name pattern.
std::string characterPart(const Harness& game, int part) {
    for (int character = 1; character <= 9; ++character) {
        const std::string name = imageName("SV_Ch%d_Part%d.png", character, part);
        if (!spritesShowing(game, name).empty()) return name;
    }
    return "SV_Ch1_Part2.png";
}

// --- face spa ---

// The spa's own tool numbers and geometry: the bot aims where the scene's layout says.
using namespace spa_layout;

struct FaceStep {
    const char* name;
    const char* thumbnail;
    Tool tool;
    const char* target;
};

void faceStep(BotContext& bot, Sprite& background, const FaceStep& step) {
    bot.step(step.name);
    stayIn(bot, "SpaView");
    Sprite& thumbnail = spriteShowing(bot, step.thumbnail);
    pickWhenOffered(bot, background, thumbnail, kHandOverTimeout);
    Vec2 finger = worldCentreOf(spriteShowing(bot, step.target));
    // The blue brush paints 20 below its top: the finger stays that far under the mask's centre.
    if (step.tool == BlueMask) {
        Sprite* brush = heldCopy(bot.game(), "Spa_Thumb_BlueMaskBrush.png", BlueMask);
        if (!brush) bot.fail("holds no blue brush");
        finger.y -= brush->getContentSize().height / 2 - 20;
    }
    // Each finished face step locks input on the background.
    rubUntil(bot, finger, [&] { return !idle(background); }, kRubMoves);
    bot.release();
}

void placeLemons(BotContext& bot, Sprite& background) {
    bot.step("lemon slices on the eyes");
    const std::vector<Sprite*> lemons = spritesShowing(bot.game(), "Spa_Thumb_Lemon.png");
    std::vector<Sprite*> slices;
    for (Sprite* sprite : spritesShowing(bot.game(), "Spa_Use_lemon.png"))
        if (sprite->getTag() != LeftLemon && sprite->getTag() != RightLemon) slices.push_back(sprite);
    if (lemons.size() != 2 || slices.size() != 2) bot.fail("found no two lemons and two slices");
    for (std::size_t i = 0; i < 2; ++i) {
        pickWhenOffered(bot, background, *lemons[i], kHandOverTimeout);
        bot.moveTo(worldCentreOf(*slices[i]));
        bot.release();
        if (!slices[i]->isVisible()) bot.fail("put no slice on eye " + std::to_string(i + 1));
    }
}

void steam(BotContext& bot, Sprite& background) {
    bot.step("steam the face");
    Sprite& steamer = spriteShowing(bot, "Spa_steamer.png");
    pickWhenOffered(bot, background, steamer, kLemonClockTimeout);
    const Vec2 body = worldCentreOf(spriteShowing(bot, characterPart(bot.game(), 2)));
    // All in one drag: a drop starts the count again.
    rubUntil(bot, body, [&] { return !heldCopy(bot.game(), "Spa_steamer.png", Steamer); }, kSteamMoves);
    bot.release();
}

void pluckHairs(BotContext& bot, Sprite& background) {
    bot.step("pluck the stray hairs");
    pickWhenOffered(bot, background, spriteShowing(bot, "Spa_Plucker1.png"), kHandOverTimeout);
    std::vector<Sprite*> hairs;
    for (int hair = 1; hair <= 6; ++hair) hairs.push_back(&spriteShowing(bot, "SV_Eyebrow" + std::to_string(hair) + ".png"));
    const auto copy = [&]() -> Sprite* {
        if (Sprite* open = heldCopy(bot.game(), "Spa_Plucker1.png", Tweezers)) return open;
        return heldCopy(bot.game(), "Spa_Plucker2.png", Tweezers);
    };
    int visits = 0;
    while (Sprite* tweezers = copy()) {
        Sprite* hair = nullptr;
        for (Sprite* candidate : hairs)
            if (candidate->getOpacity() == 255) {
                hair = candidate;
                break;
            }
        if (!hair || ++visits > 6) bot.fail("plucked too few hairs");
        // The tip sits at the copy's top-left corner plus the layout's offset, by its unturned size.
        const engine::Size size = tweezers->getContentSize();
        const Vec2 tipFromFinger = Vec2{-size.width / 2, size.height / 2} + kTweezerTipFromCorner;
        const Vec2 finger = worldCentreOf(*hair) - tipFromFinger;
        for (int hold = 0; hold < kHoldMovesPerHair && hair->getOpacity() == 255; ++hold) bot.moveTo(finger);
        if (hair->getOpacity() == 255) bot.fail("could not pluck a hair");
    }
    bot.release();
}

void pressPimples(BotContext& bot, Sprite& background) {
    bot.step("press the pimples");
    pickWhenOffered(bot, background, spriteShowing(bot, "Spa_acneThumb.png"), kHandOverTimeout);
    for (Sprite* pimple : spritesShowing(bot.game(), "SV_pimple.png")) {
        // The presser's hidden probe sits off the finger by the layout's offset.
        const Vec2 finger = worldCentreOf(*pimple) - kProbeFromTouch;
        for (int move = 0; move < kPimpleMoves && pimple->getOpacity() == 255; ++move) bot.moveTo(finger);
        if (pimple->getOpacity() == 255) bot.fail("could not press a pimple");
    }
    bot.release();
}

// --- hair salon ---

void crossFade(BotContext& bot, Sprite& background, const char* name, Sprite& thumbnail, const char* hairImage) {
    bot.step(name);
    stayIn(bot, "Salon");
    pickWhenOffered(bot, background, thumbnail, kHandOverTimeout);
    const Vec2 hair = worldCentreOf(spriteShowing(bot, hairImage));
    rubUntil(bot, hair, [&] { return !idle(background); }, kRubMoves);
    bot.release();
}

}  // namespace

void playSpa(BotContext& bot) {
    bot.step("wait for the face spa");
    bot.waitForScene("SpaView", kStartTimeout);
    Sprite& background = spriteShowing(bot, "Spa_BG.png");
    bot.waitUntil([&] { return idle(background); }, kStartTimeout);

    const FaceStep faceSteps[] = {
        {"green mask", "Spa_Thumb_GreenMask.png", GreenMask, "Spa__Mask_green.png"},
        {"shower off the green mask", "Spa_Thumb_shower.png", Shower, "Spa__Mask_green.png"},
        {"towel after the green mask", "Spa_Thumb_towel.png", Towel, "BV_ShowerDrope.png"},
        {"blue mask", "Spa_Thumb_BlueMask.png", BlueMask, "Spa_Mask_blue.png"},
        {"shower off the blue mask", "Spa_Thumb_shower.png", Shower, "Spa_Mask_blue.png"},
        {"towel after the blue mask", "Spa_Thumb_towel.png", Towel, "BV_ShowerDrope.png"},
    };
    for (const FaceStep& step : faceSteps) faceStep(bot, background, step);
    placeLemons(bot, background);
    steam(bot, background);
    pluckHairs(bot, background);
    pressPimples(bot, background);

    bot.step("wait for the hair salon");
    bot.waitForSettledScene("Salon", kSalonTimeout);
}

void playSalon(BotContext& bot) {
    bot.step("wait for the hair salon");
    bot.waitForSettledScene("Salon", kSalonTimeout);
    Sprite& background = spriteShowing(bot, "S_Bg.png");
    bot.waitUntil([&] { return idle(background); }, kStartTimeout);

    crossFade(bot, background, "dry the hair", spriteShowing(bot, "S_PanelTool1.png"), "S_Hair2.png");

    bot.step("open the colours");
    Sprite& colours = spriteShowing(bot, "S_PanelTool2.png");
    bot.waitUntil([&] { return idle(background) && isOffered(colours); }, kHandOverTimeout);
    bot.tap(worldCentreOf(colours));
    const std::vector<Sprite*> sprays = spritesShowing(bot.game(), "S_PanelTool3.png");
    if (sprays.size() != 9) bot.fail("found " + std::to_string(sprays.size()) + " sprays, not 9");
    bot.waitUntil([&] { return isOffered(*sprays[2]); }, kLockTimeout);

    crossFade(bot, background, "spray a colour", *sprays[2], "S_Hair2.png");
    crossFade(bot, background, "cut the hair", spriteShowing(bot, "S_PanelTool4.png"), "S_Hair1.png");
    crossFade(bot, background, "first product", spriteShowing(bot, "S_PanelTool5.png"), "S_Hair1.png");
    crossFade(bot, background, "second product", spriteShowing(bot, "S_PanelTool6.png"), "S_Hair1.png");
    leaveThroughNextButton(bot);
}

void playSpaAndSalon(BotContext& bot) {
    playSpa(bot);
    playSalon(bot);
}

}  // namespace testkit
