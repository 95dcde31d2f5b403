#include "testkit/bots/BabySleepingBot.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "activities/care/BabySleeping.h"
#include "core/ImageNames.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using namespace baby_layout;
using engine::Sprite;
using engine::Vec2;

// Twice the longest wait a perfect player meets at each step.
constexpr double kStartTimeout = 4.0;          // the listener comes after 2 s
constexpr double kMosquitoTimeout = 6.0;       // mosquito 2 shows after 2 to 3 s; kills a second apart
constexpr double kTissueOfferedTimeout = 4.0;  // the last kill's 0.4 s, then 1.5 s
constexpr double kMilkOfferedTimeout = 3.0;    // 1.3 s
constexpr double kDiaperTimeout = 8.0;         // 2 + 2 s
constexpr double kPopupTimeout = 6.5;          // 1 s spin, 1.7 s, 0.5 s growth
constexpr double kFlapTimeout = 2.5;           // the 1 s hold of the flap before
constexpr double kSpoonOfferedTimeout = 9.0;   // 4.5 s
constexpr double kPourTimeout = 2.5;           // 1.1 s
constexpr double kMobileOfferedTimeout = 6.0;  // 3 s
constexpr double kToyBoxOfferedTimeout = 6.0;  // 2.8 s
constexpr double kToysTimeout = 1.5;           // 0.5 s
constexpr double kLampOfferedTimeout = 8.0;    // 4 s
// 118 moves wipe the nose; misses are allowed for.
constexpr int kWipeMoves = 200;
constexpr float kWipeSway = 2;

BabySleeping& scene(BotContext& bot) {
    BabySleeping* layer = bot.game().find<BabySleeping>();
    if (!layer) bot.fail("found no bedroom");
    return *layer;
}

bool listening(const BabySleeping& room) { return room.isTakingTouches(); }
bool idle(const BabySleeping& room) { return !room.background()->isBusy(); }
bool lit(const Sprite& thumbnail) { return thumbnail.getScaleX() > 0 && thumbnail.getOpacity() == kPickable; }

// A point of the scene layer, in world units.
Vec2 world(const BabySleeping& room, Vec2 layerPoint) { return room.convertToWorldSpace(layerPoint); }

void waitForTool(BotContext& bot, BabySleeping& room, Tool tool, double timeout) {
    bot.waitUntil([&] { return idle(room) && listening(room) && lit(*room.thumbnail(tool)); }, timeout);
}

void swatMosquitoes(BotContext& bot, BabySleeping& room) {
    bot.step("swat the mosquitoes");
    bot.press(worldCentreOf(*room.thumbnail(Swatter)));
    const engine::Size screen = bot.game().scene()->getContentSize();
    for (int kills = 0; kills < 3; ++kills) {
        // The live mosquito to chase: one at 255 that is on screen.
        Sprite* target = nullptr;
        bot.waitUntil(
            [&] {
                for (int k = 0; k < 3 && !target; ++k) {
                    Sprite* mosquito = room.mosquito(k);
                    const Vec2 at = worldCentreOf(*mosquito);
                    if (mosquito->getOpacity() == kMosquitoAlive && at.x > 0 && at.x < screen.width && at.y > 0 &&
                        at.y < screen.height)
                        target = mosquito;
                }
                return target != nullptr;
            },
            kMosquitoTimeout);
        // The swatter hits with its probe, above the finger.
        const double limit = bot.game().seconds() + kMosquitoTimeout;
        while (target->getOpacity() == kMosquitoAlive) {
            if (bot.game().seconds() > limit) bot.fail("could not swat mosquito " + std::to_string(kills + 1));
            bot.moveTo(worldCentreOf(*target) - Vec2{0, kProbeAboveFinger});
        }
    }
    bot.release();
    waitForTool(bot, room, Tissue, kTissueOfferedTimeout);
}

void wipeNose(BotContext& bot, BabySleeping& room) {
    bot.step("wipe the nose");
    bot.press(worldCentreOf(*room.thumbnail(Tissue)));
    const Vec2 nose = worldCentreOf(*room.nose());
    for (int move = 0; room.nose()->getOpacity() != 0; ++move) {
        if (move == kWipeMoves) bot.fail("could not wipe the nose");
        bot.moveTo({nose.x + (move % 2 == 0 ? -kWipeSway : kWipeSway), nose.y});
    }
    bot.release();
    waitForTool(bot, room, Milk, kMilkOfferedTimeout);
}

// One move onto the 30 x 30 spot: the copy is centred on the finger.
void dragOnto(BotContext& bot, Vec2 from, Vec2 spotCentre) {
    bot.press(from);
    bot.moveTo(spotCentre);
    bot.release();
}

Vec2 centreOf(const engine::Rect& rect) { return {rect.getMidX(), rect.getMidY()}; }

void giveMilk(BotContext& bot, BabySleeping& room) {
    bot.step("give the milk");
    dragOnto(bot, worldCentreOf(*room.thumbnail(Milk)), world(room, centreOf(kMouth)));
    bot.waitUntil([&] { return idle(room) && listening(room) && room.diaperDirt()->getTag() == kDirtDirty; },
                  kDiaperTimeout);
}

void throwAway(BotContext& bot, BabySleeping& room) {
    bot.step("throw the dirty diaper away");
    dragOnto(bot, worldCentreOf(*room.diaper()), world(room, centreOf(kBin)));
    bot.waitUntil([&] { return room.isDiaperPopupOpen() && listening(room); }, kPopupTimeout);
}

void foldFlaps(BotContext& bot, BabySleeping& room) {
    for (int item = kFirstFlap; item <= kLastFlap; ++item) {
        bot.step("fold flap " + std::to_string(item));
        Sprite* flap = room.diaperItem(item);
        bot.waitUntil([&] { return flap->getOpacity() == kPickable && listening(room); }, kFlapTimeout);
        bot.tap(worldCentreOf(*flap));
    }
    waitForTool(bot, room, Spoon, kSpoonOfferedTimeout);
}

std::size_t spoonsOnScreen(BotContext& bot) { return spritesShowing(bot.game(), kTools[Spoon].copy).size(); }

void giveMedicine(BotContext& bot, BabySleeping& room) {
    bot.step("pour the medicine");
    // A quick tap: the lift is lost under the pour's hold, and the spoon stays in the hand.
    bot.tap(worldCentreOf(*room.thumbnail(Spoon)));
    bot.waitUntil([&] { return listening(room) && room.bottle()->getTag() == kBottlePoured; }, kPourTimeout);
    Sprite* spoon = room.heldTool();
    if (!spoon) bot.fail("holds no spoon after the pour");
    bot.step("give the medicine");
    // The new touch begins on the spoon: it carries the one in the hand, it makes no second.
    bot.press(worldCentreOf(*spoon));
    if (spoonsOnScreen(bot) != 1) bot.fail("made a second spoon");
    bot.moveTo(world(room, centreOf(kMouth)));
    bot.release();
    waitForTool(bot, room, Mobile, kMobileOfferedTimeout);
}

// Taps a lit tool and waits until the next one is offered.
void tapThenWaitFor(BotContext& bot, BabySleeping& room, const char* step, Tool tapped, Tool next, double timeout) {
    bot.step(step);
    bot.tap(worldCentreOf(*room.thumbnail(tapped)));
    waitForTool(bot, room, next, timeout);
}

void swingMobile(BotContext& bot, BabySleeping& room) {
    tapThenWaitFor(bot, room, "swing the mobile", Mobile, ToyBox, kToyBoxOfferedTimeout);
}

void openToyBox(BotContext& bot, BabySleeping& room) {
    bot.step("open the toy box");
    bot.tap(worldCentreOf(*room.thumbnail(ToyBox)));
    bot.waitUntil([&] { return room.toyThumb(1)->getScaleX() == 1 && room.toyThumb(kToyCount)->getScaleX() == 1; },
                  kToysTimeout);
}

void pickToy(BotContext& bot, BabySleeping& room) {
    bot.step("pick a toy");
    bot.tap(worldCentreOf(*room.toyThumb(1)));
    const std::string toy = imageName(kToyUse, 1);
    if (room.toySprite(0)->getFileName() != toy || room.toySprite(1)->getFileName() != toy)
        bot.fail("shows no first toy by the bed");
    if (!lit(*room.thumbnail(Radio))) bot.fail("did not light the radio");
}

void playRadio(BotContext& bot, BabySleeping& room) {
    tapThenWaitFor(bot, room, "play the radio", Radio, Lamp, kLampOfferedTimeout);
}

void switchOffLamp(BotContext& bot, BabySleeping& room) {
    bot.step("switch off the lamp");
    bot.tap(worldCentreOf(*room.thumbnail(Lamp)));
    if (room.nightOverlay()->getOpacity() != 255) bot.fail("did not darken the room");
}

void waitForTheRoom(BotContext& bot) {
    bot.step("wait for the bedroom");
    bot.waitForSettledScene("BabySleeping", kStartTimeout);
    BabySleeping& room = scene(bot);
    bot.waitUntil([&] { return listening(room); }, kStartTimeout);
}

}  // namespace

void playBabySleepingUntil(BotContext& bot, BedtimeStep next) {
    using Step = void (*)(BotContext&, BabySleeping&);
    // In BedtimeStep's order; each ends when the next one can start.
    constexpr Step kSteps[] = {swatMosquitoes, wipeNose,    giveMilk,   throwAway,  foldFlaps, giveMedicine,
                               swingMobile,    openToyBox,  pickToy,    playRadio,  switchOffLamp};
    waitForTheRoom(bot);
    BabySleeping& room = scene(bot);
    const int last = std::min(static_cast<int>(next), static_cast<int>(std::size(kSteps)));
    for (int step = 0; step < last; ++step) kSteps[step](bot, room);
}

void playBabySleeping(BotContext& bot) {
    playBabySleepingUntil(bot, BedtimeStep::NextButton);
    leaveThroughNextButton(bot);
}

}  // namespace testkit
