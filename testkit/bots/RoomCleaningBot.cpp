/*
 * Plays the room level with presses, moves and releases aimed at world points read from the live
 * sprites. playRoomCleaning runs two halves in a fixed order: carryAll and cleanWith take the room
 * as far as the tap on the pillow, and playPillowPopup waits for the popup after that tap. Where
 * one picture can show twice, the z order tells the piece in the room from the copy on the finger.
 * The background sprite's running action acts as the input lock, so the waits between the room's
 * jobs include it being idle. The code relies on bot.fail not returning, because found pointers
 * are dereferenced right after it.
 */
#include "testkit/bots/RoomCleaningBot.h"

#include <functional>
#include <string>
#include <vector>

#include "core/ImageNames.h"
#include "engine/nodes/Sprite.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Sprite;
using engine::Vec2;

// About twice the longest wait a perfect player meets at each step.
constexpr double kSceneTimeout = 3.0;
constexpr double kRubbishDoneTimeout = 5.0;  // 2.2 s lock
// Spent by the towel's wait, since the towel is the first tool offered after the toys.
constexpr double kToysDoneTimeout = 8.0;     // 2.2 s lock, replaced after 1 s by 3 s
constexpr double kToolDoneTimeout = 5.0;     // 2 s or 1.5 s
constexpr double kPillowTimeout = 5.0;       // 2.5 s
constexpr double kPopupOpenTimeout = 2.5;    // 1 s
constexpr double kStitchTimeout = 4.0;       // 1.8 s
constexpr double kPopupGoneTimeout = 5.0;    // 2.3 s
// A mark takes 113 hit moves at most (46 for a mop spot); misses are allowed for.
constexpr int kRubMoves = 260;

// Room pieces lie at z 5; their copies ride at z 100.
constexpr int kRoomZ = 5;
constexpr int kCopyZ = 100;
constexpr int kPopupTag = 1515;
constexpr int kPillowArmedOpacity = 254;

// Hidden sprites count too. Of several matches at the same z the leftmost wins, because
// spritesShowing sorts by world x.
Sprite* withZ(const Harness& game, const std::string& image, int z) {
    for (Sprite* sprite : spritesShowing(game, image))
        if (sprite->getLocalZOrder() == z) return sprite;
    return nullptr;
}

Sprite& roomPiece(BotContext& bot, const std::string& image) {
    Sprite* piece = withZ(bot.game(), image, kRoomZ);
    if (!piece) bot.fail("found no " + image + " in the room");
    return *piece;
}

// A point of the room layer, in world units.
Vec2 roomPoint(BotContext& bot, Vec2 layerPoint) {
    // The layer is asked for at each call, so the result follows the layer's present place on the
    // screen.
    const engine::Node* room = bot.game().layer();
    if (!room) bot.fail("found no room layer");
    return room->convertToWorldSpace(layerPoint);
}

// --- rubbish and toys ---

struct Carry {
    const char* name;
    const char* pattern;
    int count;
    // The box's drop point in the room; the piece rides 50 above the finger.
    Vec2 dropPoint;
};

// The finger goes 50 below the drop point to make up for the piece riding 50 above it: for the
// dustbin at {94, 191} it stops at {94, 141} in the room layer. Pieces are numbered from 1 to
// count and carried one at a time, with a release before the next press.
void carryAll(BotContext& bot, const Carry& carry) {
    bot.step(carry.name);
    const Vec2 finger = roomPoint(bot, carry.dropPoint - Vec2{0, 50});
    for (int number = 1; number <= carry.count; ++number) {
        Sprite& piece = roomPiece(bot, imageName(carry.pattern, number));
        bot.press(worldCentreOf(piece));
        // A picked piece is hidden in the room while its copy rides on the finger, so one still
        // visible here was not taken.
        if (piece.isVisible()) bot.fail("could not pick " + imageName(carry.pattern, number));
        bot.moveTo(finger);
        bot.release();
        // A piece in the box stays hidden; one dropped beside it comes back.
        if (piece.isVisible()) bot.fail("did not get " + imageName(carry.pattern, number) + " into the box");
    }
}

// --- the four tools ---

struct Clean {
    const char* name;
    const char* thumbnail;
    const char* inUse;
    std::vector<std::string> marks;
    // Where the tool touches the dirt, from its box in world units.
    std::function<Vec2(const engine::Rect&)> contact;
};

// getBoundingBox answers in the parent's units. Only the origin is converted and the size is kept,
// so the result holds under parents that are neither scaled nor rotated.
engine::Rect worldBox(const Sprite& sprite) {
    const engine::Node* parent = sprite.getParent();
    const engine::Rect box = sprite.getBoundingBox();
    const Vec2 origin = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
    return engine::Rect(origin.x, origin.y, box.size.width, box.size.height);
}

void waitForThumbnail(BotContext& bot, Sprite& background, Sprite& thumbnail, double timeout) {
    // Offered, idle and slid all the way in.
    const float onScreenX = roomPoint(bot, {382, 0}).x;
    // The exact comparison of x is met only when the slide has come to rest at 382 in the layer.
    // Pressing earlier would aim at a place the thumbnail is just leaving.
    bot.waitUntil(
        [&] { return !background.isBusy() && isOffered(thumbnail) && worldCentreOf(thumbnail).x == onScreenX; },
        timeout);
}

// One press holds the tool for the whole list of marks, and the release comes after the last. A
// mark counts as clean when its opacity is 0.
void cleanWith(BotContext& bot, Sprite& background, const Clean& clean, double timeout) {
    bot.step(std::string("wait for the ") + clean.name);
    Sprite& thumbnail = spriteShowing(bot, clean.thumbnail);
    waitForThumbnail(bot, background, thumbnail, timeout);

    bot.step(std::string("clean with the ") + clean.name);
    const Vec2 start = worldCentreOf(thumbnail);
    bot.press(start);
    // The tool's box is measured only after this first move, at a finger position that is known
    // exactly.
    bot.moveTo(start);
    Sprite* tool = withZ(bot.game(), clean.inUse, kCopyZ);
    if (!tool) bot.fail(std::string("holds no ") + clean.name);
    // The tool sits at an offset from the finger: read where it touches from its live box.
    const Vec2 fromFinger = clean.contact(worldBox(*tool)) - bot.fingerAt();
    for (const std::string& image : clean.marks) {
        Sprite& mark = roomPiece(bot, image);
        // A mark may already have gone while the tool rubbed its neighbour; rubbing it again would
        // only cost moves.
        if (mark.getOpacity() == 0) continue;
        // Taking off the offset puts the tool's contact point on the mark instead of the finger.
        // If the tool touches 30 above the finger, the finger stays 30 below the mark's centre.
        rubUntil(bot, worldCentreOf(mark) - fromFinger, [&] { return mark.getOpacity() == 0; }, kRubMoves);
    }
    bot.release();
}

Vec2 boxCentre(const engine::Rect& box) { return {box.getMidX(), box.getMidY()}; }
Vec2 bottomCentre(const engine::Rect& box) { return {box.getMidX(), box.getMinY()}; }
// A box from x 100 to 200 with its bottom at y 300 gives {145, 328}: slightly left of the middle
// and a little above the lower edge.
Vec2 bristleTip(const engine::Rect& box) { return {box.getMidX() - 5, box.getMinY() + 28}; }

// Only a HintAnimation node at exactly opacity 254 counts; one at 255 or at a lower opacity does
// not.
bool pillowArmed(const Harness& game) {
    return !game
                .findAll([](engine::Node* n) {
                    return std::string(n->kindName()) == "HintAnimation" && n->getOpacity() == kPillowArmedOpacity;
                })
                .empty();
}

}  // namespace

void playRoomUpToThePillow(BotContext& bot) {
    bot.step("wait for the room");
    bot.waitForSettledScene("RoomCleaningView", kSceneTimeout);
    // Looked up once and used up to the last wait, so this sprite must stay in the scene for the
    // whole half.
    Sprite& background = spriteShowing(bot, "RC_BG.png");

    carryAll(bot, {"rubbish into the dustbin", "RC_DustbinItem_%d.png", 6, {94, 191}});
    bot.step("wait for the toys");
    // The first toy must already be a child of the room here, even if it is still transparent; the
    // wait below then watches it reach full opacity.
    Sprite& firstToy = roomPiece(bot, "RC_ToyItem_1.png");
    bot.waitUntil([&] { return !background.isBusy() && firstToy.getOpacity() == 255; }, kRubbishDoneTimeout);
    carryAll(bot, {"toys into the toy box", "RC_ToyItem_%d.png", 4, {571, 192}});

    cleanWith(bot, background,
              {"towel", "RC_ToolThumb_Towel.png", "RC_ToolUse_Towel_use.png",
               {"RC_TowelDurt1.png", "RC_TowelDurt2.png", "RC_TowelDurt3.png", "RC_TowelDurt4.png"}, boxCentre},
              kToysDoneTimeout);
    cleanWith(bot, background,
              {"mop", "RC_ToolThumb_Mob.png", "RC_ToolUse_Mob.png",
               {"RC_DustMop_1.png", "RC_DustMop_2.png", "RC_DustMop_3.png"}, bottomCentre},
              kToolDoneTimeout);
    cleanWith(bot, background,
              {"broom", "RC_ToolThumb_broom.png", "RC_ToolUse_broom.png", {"RC_FloorDust.png"}, bristleTip},
              kToolDoneTimeout);
    // Thumbnail and tool in use share one picture here, so only the copy's z of 100 tells
    // cleanWith which one is on the finger.
    cleanWith(bot, background,
              {"paw cleaner", "RC_ToolUse_pawClinerTools.png", "RC_ToolUse_pawClinerTools.png", {"RC_LegDUst.png"},
               bristleTip},
              kToolDoneTimeout);

    bot.step("tap the pillow");
    bot.waitUntil([&] { return !background.isBusy() && pillowArmed(bot.game()); }, kPillowTimeout);
    bot.tap(worldCentreOf(spriteShowing(bot, "RC_Pillow1.png")));
}

void playPillowPopup(BotContext& bot) {
    bot.step("wait for the pillow popup");
    bot.waitUntil(
        [&] {
            const engine::Node* popup = bot.game().findByTag(kPopupTag);
            // A scale of exactly 1 means the growth is over. Until then the needle's world
            // position still changes and a tap could miss it.
            return popup && popup->getScaleX() == 1;
        },
        kPopupOpenTimeout);
    Sprite& panel = spriteShowing(bot, "RC_Popup_Popup.png");
    for (int stitch = 1; stitch <= 4; ++stitch) {
        bot.step("stitch " + std::to_string(stitch));
        Sprite& needle = spriteShowing(bot, "RC_Popup_needle.png");
        // Both sprites must be at rest, because either one can still be running the action of the
        // previous stitch.
        bot.waitUntil([&] { return !needle.isBusy() && !panel.isBusy(); }, kStitchTimeout);
        bot.tap(worldCentreOf(needle));
        // The needle's tag counts the stitches and must change with the tap itself, with no wait
        // between: the first tap has to leave 2, the fourth 5.
        if (needle.getTag() != stitch + 1) bot.fail("the needle did not move on");
        // Called for its check alone: it fails the bot when the picture for the new tag, numbers 2
        // to 5, is not in the scene.
        spriteShowing(bot, imageName("RC_Popup_Needle%d.png", stitch + 1));
    }
    bot.step("wait for the popup to close");
    bot.waitUntil([&] { return bot.game().findByTag(kPopupTag) == nullptr; }, kPopupGoneTimeout);
    leaveThroughNextButton(bot);
}

void playRoomCleaning(BotContext& bot) {
    playRoomUpToThePillow(bot);
    playPillowPopup(bot);
}

}  // namespace testkit
