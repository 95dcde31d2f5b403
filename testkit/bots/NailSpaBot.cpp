#include "testkit/bots/NailSpaBot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/ImageNames.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Sprite;
using engine::Vec2;

// Twice the longest wait a perfect player meets at each step.
constexpr double kStartTimeout = 3.0;       // 1.2 s start lock
constexpr double kHandOverTimeout = 4.0;    // 1.5 s after the spray, 1 s after the towel
constexpr double kLongLockTimeout = 7.0;    // 3 s after the hair and after each push
constexpr double kCutTimeout = 5.0;         // 2 s per cut
constexpr double kSceneTimeout = 5.0;       // a 1 s fade, then the 1.2 s start lock
constexpr double kPopupTimeout = 3.0;       // 0.5 s lock, 0.5 s scale-up
constexpr double kSlideTimeout = 2.0;       // 0.5 s panel slide
// One germ per 0.3 s: a little over 18 ticks of rubbing each.
constexpr int kGermMoves = 40;
// A wipe takes 118 hit moves per sprite.
constexpr int kWipeMoves = 300;

bool idle(const Sprite& background) { return !background.isBusy(); }

void expectBack(BotContext& bot, const Sprite& thumbnail, const char* tool) {
    if (!thumbnail.isVisible() || thumbnail.getTag() != 0) bot.fail(std::string("the ") + tool + " did not come back");
}

// --- nail spa ---

void spray(BotContext& bot, const Sprite& background) {
    bot.step("spray the germs");
    std::vector<Sprite*> germs;
    for (int kind = 1; kind <= 3; ++kind)
        for (Sprite* germ : spritesShowing(bot.game(), imageName("NS_germs%d.png", kind))) germs.push_back(germ);
    if (germs.size() != 6) bot.fail("found " + std::to_string(germs.size()) + " germs, not 6");
    Sprite& thumbnail = spriteShowing(bot, "NS_PanelItem1.png");
    pickWhenOffered(bot, background, thumbnail, kStartTimeout);
    for (Sprite* germ : germs) {
        // The germs fidget: aim at where each one is now, a little to and fro.
        for (int move = 0; move < kGermMoves && germ->getOpacity() == 255; ++move)
            bot.moveTo(worldCentreOf(*germ) + Vec2{move % 2 == 0 ? -2.0f : 2.0f, 0});
        if (germ->getOpacity() == 255) bot.fail("could not spray a germ");
    }
    bot.release();
    expectBack(bot, thumbnail, "spray");
}

void wipeBoth(BotContext& bot, const Sprite& background, const char* name, const char* thumbnailImage,
              const std::vector<Sprite*>& targets, bool together) {
    bot.step(name);
    if (targets.size() != 2) bot.fail("found no pair to wipe");
    Sprite& thumbnail = spriteShowing(bot, thumbnailImage);
    pickWhenOffered(bot, background, thumbnail, kHandOverTimeout);
    const auto wiped = [](const Sprite* s) { return s->getOpacity() == 0; };
    if (together) {
        // Between the two the copy meets both at once.
        const Vec2 between = (worldCentreOf(*targets[0]) + worldCentreOf(*targets[1])) * 0.5f;
        rubUntil(bot, between, [&] { return wiped(targets[0]) && wiped(targets[1]); }, kWipeMoves);
    } else {
        for (const Sprite* target : targets)
            rubUntil(bot, worldCentreOf(*target), [&] { return wiped(target); }, kWipeMoves);
    }
    bot.release();
    expectBack(bot, thumbnail, name);
}

void clipNails(BotContext& bot, const Sprite& background) {
    std::vector<Sprite*> nails = spritesShowing(bot.game(), "NS_Nail.png");
    if (nails.size() != 2) bot.fail("found no two long nails");
    Sprite& thumbnail = spriteShowing(bot, "NS_PanelItem4.png");
    for (std::size_t i = 0; i < nails.size(); ++i) {
        bot.step("cut nail " + std::to_string(i + 1));
        // Each cut locks input until the clippers are back.
        pickWhenOffered(bot, background, thumbnail, i == 0 ? kLongLockTimeout : kCutTimeout);
        bot.moveTo(worldCentreOf(*nails[i]));
        bot.release();
        if (nails[i]->getOpacity() != 254) bot.fail("did not cut the nail");
    }
}

// --- manicure ---

void pushPatches(BotContext& bot, const Sprite& background) {
    std::vector<Sprite*> patches = spritesShowing(bot.game(), "NS_NailLower.png");
    if (patches.size() != 4) bot.fail("found " + std::to_string(patches.size()) + " patches, not 4");
    Sprite& tool = spriteShowing(bot, "NSP1_PanelItem4.png");
    for (std::size_t i = 0; i < patches.size(); ++i) {
        bot.step("push patch " + std::to_string(i + 1));
        pickWhenOffered(bot, background, tool, i == 0 ? kStartTimeout : kLongLockTimeout);
        bot.moveTo(worldCentreOf(*patches[i]));
        // Lifted under the lock: the push goes on all the same.
        bot.release();
        bot.waitUntil([&] { return patches[i]->getOpacity() == 0 && tool.isVisible(); }, kCutTimeout);
    }
}

// --- nail painting ---

engine::Button& buttonShowing(BotContext& bot, const std::string& image) {
    for (engine::Button* button : buttonsShowing(bot.game(), image))
        if (button->getNormalImageName() == image) return *button;
    bot.fail("found no button " + image);
}

// Category and item buttons sit in strips on the two panels; a panel is where it rests.
const engine::Node& panelOf(const engine::Button& button) {
    // Button, the strip's inner container, the strip, the panel.
    return *button.getParent()->getParent()->getParent();
}

void waitForRest(BotContext& bot, const engine::Node& panel) {
    bot.waitUntil([&] { return panel.getPositionY() == 350 && !panel.isBusy(); }, kSlideTimeout);
}

void paintOne(BotContext& bot, int category, bool last) {
    bot.step("open category " + std::to_string(category));
    engine::Button& opener = buttonShowing(bot, imageName("NSP2_PanelItem%d.png", category));
    waitForRest(bot, panelOf(opener));
    bot.tapNode(&opener);

    bot.step("apply an item of category " + std::to_string(category));
    const std::string image = imageName("NSP2_Panel%d_Thumb", category);
    const std::vector<engine::Button*> items = buttonsShowing(bot.game(), image);
    if (items.empty()) bot.fail("found no " + image + "*");
    engine::Button* first = items.front();
    for (engine::Button* item : items)
        if (item->getTag() < first->getTag()) first = item;
    waitForRest(bot, panelOf(*first));
    bot.tapNode(first);
    if (last) return;

    bot.step("done with category " + std::to_string(category));
    Sprite& done = spriteShowing(bot, "NSP2_Done.png");
    if (done.getOpacity() != 255) bot.fail("the done button did not show");
    // Its top right corner stands clear of the item strip, which takes every touch it covers.
    const engine::Size size = done.getContentSize();
    bot.tap(done.convertToWorldSpace({size.width * 0.8f, size.height * 0.8f}));
    if (done.getOpacity() != 0) bot.fail("the done button did not answer");
}

}  // namespace

void playNailSpa(BotContext& bot) {
    bot.step("wait for the nail spa");
    bot.waitForScene("NailSpa", kStartTimeout);
    const Sprite& background = spriteShowing(bot, "NS_Bg.png");
    bot.waitUntil([&] { return idle(background); }, kStartTimeout);

    spray(bot, background);
    wipeBoth(bot, background, "towel", "NS_PanelItem2.png", spritesShowing(bot.game(), "NS_drop.png"), true);
    std::vector<Sprite*> hairs;
    for (int character = 1; character <= 9 && hairs.empty(); ++character)
        hairs = spritesShowing(bot.game(), imageName("NS_Hand%d_Hair.png", character));
    wipeBoth(bot, background, "hair remover", "NS_PanelItem3.png", hairs, false);
    clipNails(bot, background);

    bot.step("open the manicure");
    stayIn(bot, "NailSpa");
    Sprite& manicure = spriteShowing(bot, "NS_PanelItem5.png");
    pickWhenOffered(bot, background, manicure, kLongLockTimeout);
    bot.release();
    bot.waitUntil([] { return runningSceneName() == "NailSpaPopUp1"; }, kSceneTimeout);
}

void playManicure(BotContext& bot) {
    bot.step("wait for the manicure");
    bot.waitForSettledScene("NailSpaPopUp1", kSceneTimeout);
    const Sprite& background = spriteShowing(bot, "NSP2_background.png");
    bot.waitUntil([&] { return idle(background); }, kStartTimeout);

    bot.step("choose look 2");
    bot.tap(worldCentreOf(spriteShowing(bot, "NSP1_PanelItem2.png")));
    if (background.getTag() != 2) bot.fail("look 2 was not kept");

    pushPatches(bot, background);

    bot.step("tap the nails");
    Sprite& nails = spriteShowing(bot, "NS_P1_Nail2.png");
    bot.waitUntil([&] { return idle(background) && nails.getTag() == 2; }, kLongLockTimeout);
    bot.tap(worldCentreOf(nails));
}

void playNailPainting(BotContext& bot) {
    bot.step("wait for the nail painting");
    bot.waitUntil(
        [&] {
            const engine::Node* popup = firstOfKind(bot.game(), "NailSpaPopUp2");
            return popup && popup->getScaleX() == 1 && !popup->isBusy();
        },
        kPopupTimeout);
    stayIn(bot, "NailSpaPopUp1");
    // Tints count from the start: the other three categories, an item each.
    paintOne(bot, 2, false);
    paintOne(bot, 3, false);
    paintOne(bot, 4, true);
    leaveThroughNextButton(bot);
}

void playNailSpaLevel(BotContext& bot) {
    playNailSpa(bot);
    playManicure(bot);
    playNailPainting(bot);
}

}  // namespace testkit
