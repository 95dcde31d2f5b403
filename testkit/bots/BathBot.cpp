/*
 * Plays the four bath scenes in turn by driving the game with taps, drags and rubs, as a player
 * would. Each part waits for its scene, looks its sprites up by image name, and then goes step by
 * step, reading from a sprite's opacity or tag whether a step took. Dragging rests on one
 * convention: the copy in the finger has z-order 100 and the tool's index as its tag. The first
 * three parts end once the following scene has started, the fourth through the next button. Sprite
 * references found in one part belong to that scene and must not be carried into the next.
 */
#include "testkit/bots/BathBot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ImageNames.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Sprite;
using engine::Vec2;

// Twice the longest wait a perfect player meets at each step.
constexpr double kRegistrationTimeout = 5.0;  // listeners come 2 s after a scene starts
constexpr double kSceneTimeout = 4.0;
constexpr double kShortLockTimeout = 3.0;    // 0.5 s to 1 s waits and slides
constexpr int kCopyZ = 100;

// Both numbers are handed on even when the pattern has a single %d; the second is then 0.
std::string numbered(const char* pattern, int first, int second = 0) { return imageName(pattern, first, second); }

bool sceneStarts(const std::string& name) { return runningSceneName().rfind(name, 0) == 0; }

// The name and the end of the transition must hold in the same check, so no touch is sent while
// the scenes are still changing.
void waitForSceneStarting(BotContext& bot, const std::string& name, double timeout) {
    bot.waitUntil([&] { return sceneStarts(name) && !engine::Director::instance().isInTransition(); }, timeout);
}

// The sprite of that image that is not a drag copy.
Sprite& placed(BotContext& bot, const std::string& image) {
    // A drag copy can show the same image as the sprite it came from, so the z-order tells them
    // apart. With several matches the first one found is taken.
    for (Sprite* sprite : spritesShowing(bot.game(), image))
        if (sprite->getLocalZOrder() != kCopyZ) return *sprite;
    // No return follows, so this function relies on fail() never coming back.
    bot.fail("found no " + image);
}

// The copy in the finger, tagged with the tool's index.
Sprite* heldCopy(const Harness& game, int tool) {
    // The search goes by z-order and tag, not by image, so the caller must pass the index the
    // scene tags its copy with. A matching sprite without a parent is passed over.
    for (Node* node : game.findAll([tool](Node* n) {
             auto* sprite = dynamic_cast<Sprite*>(n);
             return sprite && sprite->getLocalZOrder() == kCopyZ && sprite->getTag() == tool && sprite->getParent();
         }))
        return static_cast<Sprite*>(node);
    // Null is a normal answer here: pressUntil reads it as "the touch picked nothing up" and tries
    // again.
    return nullptr;
}

// A node's own position (its anchor), in world units.
Vec2 worldPositionOf(const engine::Node& node) {
    // A node's position is given in its parent's space, so the parent converts it. A node without
    // a parent is taken to be in world units already.
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// Touches down at where() until picked() holds; a touch that did nothing is lifted
// and tried again on the next tick. The finger stays down once it took.
void pressUntil(BotContext& bot, const std::function<Vec2()>& where, const std::function<bool()>& picked,
                double timeout) {
    // The condition itself does the pressing, so each check is one full try. where() is asked anew
    // every time, which follows a thumbnail that is still sliding, and a failed try lifts the
    // finger so that the next press is a new touch.
    bot.waitUntil(
        [&] {
            bot.press(where());
            if (picked()) return true;
            bot.release();
            return false;
        },
        timeout);
}

// Taps until done() holds, one tap per try.
void tapUntil(BotContext& bot, const std::function<Vec2()>& where, const std::function<bool()>& done, double timeout) {
    // done() is asked only after a tap, so at least one tap is sent even if the goal already
    // holds. Keep this in mind for parts that a second tap would switch back.
    bot.waitUntil(
        [&] {
            bot.tap(where());
            return done();
        },
        timeout);
}

// Picks tool (its copy appears), moves once onto the target and lifts.
void dragTool(BotContext& bot, Sprite& thumbnail, int tool, const std::function<Vec2()>& target, double timeout) {
    // Waiting for the copy with this very tag proves that the right tool was picked up, not just
    // that something was touched.
    pressUntil(bot, [&] { return worldCentreOf(thumbnail); }, [&] { return heldCopy(bot.game(), tool) != nullptr; },
               timeout);
    // The target is worked out only now, with the tool in the finger, so it is where the target
    // stands after the wait. Whether the drop took is left to the caller to check.
    bot.moveTo(target());
    bot.release();
}

// --- laundry basket ---

void basketPart(BotContext& bot) {
    bot.step("wait for the laundry basket");
    waitForSceneStarting(bot, "BathViewPart1", kSceneTimeout);
    Sprite& basketBack = placed(bot, "BV_P1_Basket1.png");
    for (int piece = 0; piece < 3; ++piece) {
        bot.step("put piece " + std::to_string(piece + 1) + " in the basket");
        stayIn(bot, "BathViewPart1");
        // Image numbers start at 1 and tags at 0: piece 0 shows BV_DiryCloth1.png and its copy is
        // tagged 0.
        Sprite& cloth = placed(bot, numbered("BV_DiryCloth%d.png", piece + 1));
        dragTool(bot, cloth, piece, [&] { return worldPositionOf(basketBack); }, kRegistrationTimeout);
        // An opacity of 254 looks the same as 255 on screen; the bot reads it as the mark of a
        // piece that has landed.
        if (cloth.getOpacity() != 254) bot.fail("did not get the piece into the basket");
    }
    bot.step("tap the washing machine");
    Sprite& icon = placed(bot, "BV_machine_Icon.png");
    // The icon must have come to rest with its centre right of the screen's left edge before it is
    // tapped.
    bot.waitUntil([&] { return !icon.isBusy() && worldCentreOf(icon).x > 0; }, kRegistrationTimeout);
    // Success is read from the scene name, not from the icon, because the icon belongs to the
    // scene being left.
    tapUntil(bot, [&] { return worldCentreOf(icon); }, [] { return !sceneStarts("BathViewPart1"); }, kShortLockTimeout);
    bot.step("wait for the washing machine");
    waitForSceneStarting(bot, "BathViewPart2", kSceneTimeout);
}

// --- washing machine ---

constexpr double kWashTimeout = 10.0;  // the dial's 5 s
constexpr double kHoldOffTimeout = 6.0;  // the listener is off 3 s after the pour and the start

// A point of the running scene's layer, in world units.
Vec2 layerPoint(BotContext& bot, Vec2 point) {
    // Fixed points in this file are layer coordinates; converting them through the layer keeps
    // them right wherever the layer sits on the screen.
    const Node* layer = bot.game().layer();
    if (!layer) bot.fail("found no scene layer");
    return layer->convertToWorldSpace(point);
}

// Both ends of the range are included, and the lowest tag wins if several copies exist.
Sprite* anyHeldCopy(const Harness& game, int first, int last) {
    for (int tool = first; tool <= last; ++tool)
        if (Sprite* copy = heldCopy(game, tool)) return copy;
    return nullptr;
}

void tapPartUntil(BotContext& bot, Sprite& part, const std::function<bool()>& done, double timeout) {
    tapUntil(bot, [&] { return worldCentreOf(part); }, done, timeout);
}

// The machine is followed through opacities that differ by a step or so. The door goes 254 (open),
// 252 (closed), 255 (button released), 254 (open again); the drawer goes 253 (open), 252 (poured),
// 251 (closed). Each wait names the exact value, so a change to these marks in the scene has to be
// repeated here.
void machinePart(BotContext& bot) {
    bot.step("wait for the washing machine");
    waitForSceneStarting(bot, "BathViewPart2", kSceneTimeout);
    Sprite& door = placed(bot, "BV_Machine1_Part3.png");
    Sprite& drawer = placed(bot, "BV_Machine1_Part6.png");
    Sprite& button = placed(bot, "BV_Machine1_Part5.png");
    Sprite& dial = placed(bot, "BV_clockDial.png");
    Sprite& basketBack = placed(bot, "BV_P1_Basket1.png");
    // The array index equals the tag of the piece's drag copy; unloading relies on this to get
    // from a copy back to its piece.
    Sprite* pieces[3] = {&placed(bot, "BV_DiryCloth1.png"), &placed(bot, "BV_DiryCloth2.png"),
                         &placed(bot, "BV_DiryCloth3.png")};
    const Vec2 drum = layerPoint(bot, {380.4f, 620.4f});

    bot.step("open the door");
    tapPartUntil(bot, door, [&] { return door.getOpacity() == 254; }, kRegistrationTimeout);
    // The pieces overlap; the one on top (the last) is taken first.
    for (int piece = 2; piece >= 0; --piece) {
        bot.step("load piece " + std::to_string(piece + 1));
        // If the press takes a different piece from the pile, its tag does not match, so the
        // finger is lifted and the press repeated.
        dragTool(bot, *pieces[piece], piece, [&] { return drum; }, kShortLockTimeout);
        if (pieces[piece]->getOpacity() != 254) bot.fail("did not get the piece into the drum");
    }
    bot.step("close the door");
    tapPartUntil(bot, door, [&] { return door.getOpacity() == 252; }, kShortLockTimeout);
    bot.step("open the drawer");
    tapPartUntil(bot, drawer, [&] { return drawer.getOpacity() == 253; }, kShortLockTimeout);
    bot.step("pour the detergent");
    Sprite& scoop = placed(bot, "BV_PowderTool1.png");
    bot.waitUntil([&] { return !scoop.isBusy(); }, kShortLockTimeout);
    // The scoop is tool 3, after the pieces 0 to 2.
    dragTool(bot, scoop, 3, [&] { return layerPoint(bot, {221, 914}); }, kShortLockTimeout);
    bot.waitUntil([&] { return drawer.getOpacity() == 252; }, kShortLockTimeout);
    bot.step("close the drawer");
    // The listener stays off for 3 s after the pour, which the short timeout of 3 s would just
    // miss; taps are repeated until one is heard.
    tapPartUntil(bot, drawer, [&] { return drawer.getOpacity() == 251; }, kHoldOffTimeout);
    bot.step("start the wash");
    tapPartUntil(bot, button, [&] { return button.getOpacity() == 253; }, kShortLockTimeout);
    bot.waitUntil([&] { return dial.getTag() == 1; }, kWashTimeout);
    bot.step("release the button");
    // The button is tapped but the door is watched: its return from 252 to 255 shows that it can
    // be opened again.
    tapPartUntil(bot, button, [&] { return door.getOpacity() == 255; }, kShortLockTimeout);
    bot.step("open the door again");
    tapPartUntil(bot, door, [&] { return door.getOpacity() == 254; }, kShortLockTimeout);
    for (int unloaded = 0; unloaded < 3; ++unloaded) {
        bot.step("unload a clean piece");
        // Every press goes to the same drum point, so which piece comes out is not known
        // beforehand; any tag from 0 to 2 will do.
        pressUntil(bot, [&] { return drum; }, [&] { return anyHeldCopy(bot.game(), 0, 2) != nullptr; },
                   kShortLockTimeout);
        // The copy exists here because pressUntil returned with the finger still down. Read its
        // tag before the release.
        const int piece = anyHeldCopy(bot.game(), 0, 2)->getTag();
        bot.moveTo(worldPositionOf(basketBack));
        bot.release();
        // The mark for a clean piece back in the basket is 245, not the 254 it got when it was
        // loaded.
        if (pieces[piece]->getOpacity() != 245) bot.fail("did not get the piece back into the basket");
    }
    bot.step("wait for the drying line");
    waitForSceneStarting(bot, "BathViewPart3", kSceneTimeout);
}

// --- drying line ---

void dryingLinePart(BotContext& bot) {
    bot.step("wait for the drying line");
    waitForSceneStarting(bot, "BathViewPart3", kSceneTimeout);
    Sprite& peg = placed(bot, "BV_P2_Pin.png");
    const std::vector<Sprite*> pegPlaces = spritesShowing(bot.game(), "BV_P2_Clothespin1.png");
    // The places are indexed by piece below, so there must be exactly three, found in the order of
    // the pieces.
    if (pegPlaces.size() != 3) bot.fail("found " + std::to_string(pegPlaces.size()) + " peg places, not 3");
    for (int piece = 0; piece < 3; ++piece) {
        bot.step("hang piece " + std::to_string(piece + 1));
        stayIn(bot, "BathViewPart3");
        Sprite& cloth = placed(bot, numbered("BV_DryCloth%d.png", piece + 1));
        Sprite& outline = placed(bot, numbered("BV_DryClothShadow%d.png", piece + 1));
        bot.waitUntil([&] { return cloth.getOpacity() == 255 && !cloth.isBusy(); }, kShortLockTimeout);
        dragTool(bot, cloth, piece, [&] { return worldCentreOf(outline); }, kRegistrationTimeout);
        if (cloth.getOpacity() != 254) bot.fail("did not hang the piece on its outline");
        bot.step("peg piece " + std::to_string(piece + 1));
        // One peg sprite serves all three pieces, so it has to be back and fully opaque before
        // each use.
        bot.waitUntil([&] { return peg.isVisible() && peg.getOpacity() == 255; }, kShortLockTimeout);
        Sprite& place = *pegPlaces[static_cast<std::size_t>(piece)];
        dragTool(bot, peg, 3, [&] { return worldCentreOf(place); }, kShortLockTimeout);
        if (place.getOpacity() != 255) bot.fail("did not fix the peg");
    }
    bot.step("wait for the bath");
    waitForSceneStarting(bot, "BathViewPart4", kSceneTimeout);
}

// --- bath ---

constexpr double kFillTimeout = 9.0;  // 3 s of filling, 1 s, a 0.5 s walk
constexpr int kRubMoves = 130;        // 118 steps finish a tool
constexpr int kShowerMoves = 130;

// Never returns null: a missing button ends in fail(), so callers can tap the result directly.
engine::Button* buttonShowing(BotContext& bot, const std::string& image) {
    for (Node* node : bot.game().findAll([&](Node* n) {
             auto* button = dynamic_cast<engine::Button*>(n);
             return button && button->getNormalImageName() == image;
         }))
        return static_cast<engine::Button*>(node);
    bot.fail("found no button " + image);
}

// The character's parts share a name pattern, whichever character was chosen.
Sprite& characterPart(BotContext& bot, int part) {
    // Tries the characters in turn until one has the part on screen: for part 7 and character 3
    // that is BV_Ch3_Part7.png.
    for (int character = 1; character <= 9; ++character) {
        const std::string name = numbered("BV_Ch%d_Part%d.png", character, part);
        if (!spritesShowing(bot.game(), name).empty()) return placed(bot, name);
    }
    bot.fail("found no character part " + std::to_string(part));
}

// Where "Done" sticks out above the item strip: the strip takes every touch in its window.
Vec2 doneFreePart(const Sprite& done, const Sprite& itemPanel) {
    const engine::Rect box = done.getBoundingBox();
    const engine::Node* parent = done.getParent();
    const Vec2 bottom = parent->convertToWorldSpace({box.getMidX(), box.getMinY()});
    const Vec2 top = parent->convertToWorldSpace({box.getMidX(), box.getMaxY()});
    // This takes the panel's position as its bottom edge and its height as unscaled world units.
    const float stripTop = worldPositionOf(itemPanel).y + itemPanel.getContentSize().height;
    // Aims halfway between the higher of the two lower limits and the top of "Done". With its
    // bottom at 100, its top at 200 and the strip reaching 160, y is 180; with the strip down at
    // 60, y is 150.
    return {bottom.x, (std::max(bottom.y, stripTop) + top.y) / 2};
}

void decorate(BotContext& bot) {
    std::vector<Sprite*> panels = spritesShowing(bot.game(), "BV_P4_Panel.png");
    // Both panels show the same image, so only their heights tell them apart, and this must be
    // read before either one moves.
    if (panels.size() != 2) bot.fail("found no two decoration panels");
    // The category panel starts up, the item panel below the screen.
    if (panels[0]->getPositionY() < panels[1]->getPositionY()) std::swap(panels[0], panels[1]);
    Sprite& categoryPanel = *panels[0];
    Sprite& itemPanel = *panels[1];
    Sprite& done = placed(bot, "Done.png");
    // Maps a category index to the number in its item images: category 2 gives
    // BV_Decoration3_Thumb0.png. The entry for category 1 is not used, as the loop skips it.
    const int itemFiles[] = {1, 0, 3, 4};
    for (int category : {0, 2, 3}) {
        bot.step("decorate from category " + std::to_string(category + 1));
        bot.waitUntil([&] { return !categoryPanel.isBusy(); }, kShortLockTimeout);
        bot.tapNode(buttonShowing(bot, numbered("BV_P4_PanelItem%d.png", category + 1)));
        bot.waitUntil([&] { return !itemPanel.isBusy(); }, kShortLockTimeout);
        bot.tapNode(buttonShowing(bot, numbered("BV_Decoration%d_Thumb%d.png", itemFiles[category], 0)));
        if (done.getOpacity() != 255) bot.fail("was not offered \"Done\"");
        // The free part is worked out again for each tap, since the strip may still be moving.
        tapUntil(bot, [&] { return doneFreePart(done, itemPanel); }, [&] { return done.getOpacity() == 0; },
                 kRegistrationTimeout);
    }
}

// Rubs with the held tool around a layer point until done holds.
void rubAt(BotContext& bot, Vec2 layerAt, const std::function<bool()>& done, int moves) {
    // The tool must already be in the finger, as pressUntil leaves it; the lift comes only after
    // the rubbing has ended.
    rubUntil(bot, layerPoint(bot, layerAt), done, moves);
    bot.release();
}

void bathPart(BotContext& bot) {
    bot.step("wait for the bath");
    waitForSceneStarting(bot, "BathViewPart4", kSceneTimeout);
    decorate(bot);

    bot.step("fill the tub");
    Sprite& tab = placed(bot, "BV_P1_Tab1.png");
    // Decorating is what arms the tap, so a tag other than 1 means the steps above did not finish
    // the job.
    if (tab.getTag() != 1) bot.fail("found the tap not armed after decorating");
    tapUntil(bot, [&] { return worldCentreOf(tab); }, [&] { return tab.getTag() == 2; }, kShortLockTimeout);
    engine::Node& characterLayer = *characterPart(bot, 1).getParent();
    // The layer that holds the character's parts carries her progress in its tag: 1 once she may
    // be put in the tub, 2 after the tap that does it.
    bot.waitUntil([&] { return characterLayer.getTag() == 1 && !characterLayer.isBusy(); }, kFillTimeout);

    bot.step("put her in the tub");
    Sprite& tapArea = placed(bot, "DC_ointment_Injgry.png");
    tapUntil(bot, [&] { return worldCentreOf(tapArea); }, [&] { return characterLayer.getTag() == 2; },
             kShortLockTimeout);
    Sprite& toolPanel = placed(bot, "BV_BathToolPanel.png");
    bot.waitUntil([&] { return !toolPanel.getParent()->isBusy(); }, kShortLockTimeout);

    bot.step("put a bath product on the tub");
    Sprite& spot = placed(bot, "BV_BathUseTool1.png");
    // A tool's index is one less than the number in its thumbnail: Thumb1 is 0, Thumb6 is 5,
    // Thumb9 is 8.
    dragTool(bot, placed(bot, "BV_Bath_Thumb1.png"), 0, [&] { return worldCentreOf(spot); }, kShortLockTimeout);
    if (spot.getOpacity() != 255) bot.fail("did not place the product");

    bot.step("pour a bath liquid");
    Sprite& liquids = placed(bot, "BV_Bath_Thumb4.png");
    Sprite& liquid = placed(bot, "BV_Bath_Thumb9.png");
    // The liquids are behind their own thumbnail; a scale above 0 shows that the wanted one has
    // been unfolded.
    tapUntil(bot, [&] { return worldCentreOf(liquids); }, [&] { return liquid.getScaleX() > 0; }, kShortLockTimeout);
    dragTool(bot, liquid, 8, [&] { return layerPoint(bot, {430, 530}); }, kShortLockTimeout);

    Sprite& dirt = placed(bot, "BV_Dirt1.png");
    Sprite& tapArea2 = tapArea;
    Sprite& shower = placed(bot, "BV_Bath_Thumb6.png");
    const auto washHair = [&](const char* name, const char* thumbnail, int tool, int stage) {
        bot.step(name);
        Sprite& bottle = placed(bot, thumbnail);
        pressUntil(bot, [&] { return worldCentreOf(bottle); }, [&] { return heldCopy(bot.game(), tool) != nullptr; },
                   kHoldOffTimeout);
        // The shampoo is tested against the dirt's box as the character's layer reports it.
        const float copyHeight = heldCopy(bot.game(), tool)->getContentSize().height;
        // Puts a copy centred on the finger 20 units over the dirt's top edge, but never higher
        // than 812.4. With a copy 200 high and the dirt's top at 700, y is 780; with the top at
        // 760 the sum is 840 and 812.4 is used.
        const float y = std::min(812.4f, dirt.getBoundingBox().getMaxY() + copyHeight / 2 - 20);
        rubAt(bot, {399.6f, y}, [&] { return tapArea2.getTag() == stage; }, kRubMoves);
    };
    const auto rinseHair = [&](const char* name, const std::function<bool()>& next) {
        bot.step(name);
        pressUntil(bot, [&] { return worldCentreOf(shower); }, [&] { return heldCopy(bot.game(), 5) != nullptr; },
                   kShortLockTimeout);
        // Both conditions are needed: the shower at 150 and the following tool fully lit, which is
        // what the next step has to pick up.
        rubAt(bot, {449, 988}, [&] { return shower.getOpacity() == 150 && next(); }, kShowerMoves);
    };
    Sprite& secondShampoo = placed(bot, "BV_Bath_Thumb7.png");
    Sprite& towel = placed(bot, "BV_Bath_Thumb8.png");
    // The order is fixed, as each step waits for what the next one needs: stage 2, then the second
    // shampoo lit, then stage 3, then the towel lit.
    washHair("first shampoo", "BV_Bath_Thumb5.png", 4, 2);
    rinseHair("first rinse", [&] { return secondShampoo.getOpacity() == 255; });
    washHair("second shampoo", "BV_Bath_Thumb7.png", 6, 3);
    rinseHair("second rinse", [&] { return towel.getOpacity() == 255; });

    bot.step("dry her hair");
    Sprite& hair = characterPart(bot, 7);
    pressUntil(bot, [&] { return worldCentreOf(towel); }, [&] { return heldCopy(bot.game(), 7) != nullptr; },
               kShortLockTimeout);
    // The wet hair is part 7 of the character; the towel's work is done when it has faded to 0.
    rubAt(bot, {425, 782}, [&] { return hair.getOpacity() == 0; }, kRubMoves);
    leaveThroughNextButton(bot);
}

}  // namespace

void playBathPart1(BotContext& bot) { basketPart(bot); }
void playBathPart2(BotContext& bot) { machinePart(bot); }
void playBathPart3(BotContext& bot) { dryingLinePart(bot); }
void playBathPart4(BotContext& bot) { bathPart(bot); }

// Nothing has to wait between the parts, since each one begins by waiting for its own scene; that
// also lets a part be played alone once its scene is coming up.
void playBath(BotContext& bot) {
    playBathPart1(bot);
    playBathPart2(bot);
    playBathPart3(bot);
    playBathPart4(bot);
}

}  // namespace testkit
