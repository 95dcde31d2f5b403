/*
 * Finds nodes of the running scene by the picture they show and turns them into world points that
 * a finger can aim at. The searches filter with a dynamic_cast inside findAll, which is what makes
 * the later static_cast on each result valid. The rubbing and leaving helpers add moves and timed
 * waits on top, and report trouble through bot.fail.
 */
#include "testkit/bots/SceneSprites.h"

#include <algorithm>

#include "engine/widgets/MenuItemImage.h"
#include "testkit/SceneName.h"

namespace testkit {
namespace {

constexpr const char* kNextButtonImage = "Setting_Next.png";
// The panel keeps its buttons off for 1 s after it opens; the next button leads on 1 s after the tap.
constexpr double kNextButtonTimeout = 3.0;
constexpr double kLoadingTimeout = 4.0;
// A box smaller than this means a missing image.
constexpr float kSmallestBox = 20;

// Gives back the first match even when it is hidden or disabled, or null when there is none; the
// caller has to test for all three.
engine::MenuItemImage* nextButton(const Harness& game) {
    for (engine::Node* node : game.findAll([](engine::Node* n) { return dynamic_cast<engine::MenuItemImage*>(n); })) {
        auto* item = static_cast<engine::MenuItemImage*>(node);
        if (item->getNormalImageName() == kNextButtonImage) return item;
    }
    return nullptr;
}

}  // namespace

std::vector<engine::Sprite*> spritesShowing(const Harness& game, const std::string& image) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* node : game.findAll([&](engine::Node* n) {
             auto* sprite = dynamic_cast<engine::Sprite*>(n);
             return sprite && sprite->getFileName() == image;
         }))
        found.push_back(static_cast<engine::Sprite*>(node));
    // The stable sort keeps findAll's order for sprites with the same x, so spriteShowing picks
    // the same one each time.
    std::stable_sort(found.begin(), found.end(), [](const engine::Sprite* a, const engine::Sprite* b) {
        return worldCentreOf(*a).x < worldCentreOf(*b).x;
    });
    return found;
}

engine::Sprite& spriteShowing(BotContext& bot, const std::string& image) {
    const std::vector<engine::Sprite*> found = spritesShowing(bot.game(), image);
    if (found.empty()) bot.fail("found no " + image);
    return *found.front();
}

std::vector<engine::Button*> buttonsShowing(const Harness& game, const std::string& imagePrefix) {
    std::vector<engine::Button*> found;
    for (engine::Node* node : game.findAll([](engine::Node* n) { return dynamic_cast<engine::Button*>(n); })) {
        auto* button = static_cast<engine::Button*>(node);
        // Starting rfind at 0 lets it match only at the beginning of the name, so this is a prefix
        // test. An empty prefix takes every button.
        if (button->getNormalImageName().rfind(imagePrefix, 0) == 0) found.push_back(button);
    }
    return found;
}

bool isOffered(const engine::Sprite& thumbnail, int usedTag) {
    return thumbnail.isVisible() && thumbnail.getScaleX() > 0 && thumbnail.getOpacity() == 255 &&
           thumbnail.getTag() != usedTag;
}

engine::Vec2 worldCentreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

void expectReachable(BotContext& bot, const engine::Node& node, const std::string& what) {
    const engine::Rect box = node.getBoundingBox();
    // Both sides have to reach the limit: a box 100 wide and 19 high fails.
    if (box.size.width < kSmallestBox || box.size.height < kSmallestBox) bot.fail(what + " has no picture to aim at");
}

// The finger must already be down. It alternates between 6 left and 6 right of world, so each move
// after the first covers 12 units.
void rubUntil(BotContext& bot, engine::Vec2 world, const std::function<bool()>& done, int maxMoves) {
    for (int move = 0; move < maxMoves; ++move) {
        if (done()) return;
        bot.moveTo({world.x + (move % 2 == 0 ? -6.0f : 6.0f), world.y});
    }
    // Tests once more after the loop, so a target finished by the very last move still counts.
    if (!done()) bot.fail("was not done after " + std::to_string(maxMoves) + " moves");
}

void leaveThroughNextButton(BotContext& bot) {
    bot.step("wait for the next button");
    bot.waitUntil(
        [&] {
            engine::MenuItemImage* next = nextButton(bot.game());
            return next && next->isVisible() && next->isEnabled();
        },
        kNextButtonTimeout);
    bot.step("tap the next button");
    // Looked up again, since the pointer in the wait was local to it. That wait has just seen the
    // button, so the result is not expected to be null.
    bot.tapNode(nextButton(bot.game()));
    bot.step("wait for the loading screen");
    bot.waitUntil(
        [] {
            const std::string running = runningSceneName();
            return isSceneOrStandIn(running, "Loading_Screen");
        },
        kLoadingTimeout);
}

}  // namespace testkit
