#include "testkit/bots/DressupBot.h"

#include <string>
#include <vector>

#include "core/ImageNames.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

// The bot knows the scene by its pictures, as a child does.
constexpr int kCategoryCount = 6;

// A child waits for a strip to settle before aiming at a thumbnail; the peek takes
// 1.7 s at most. Anything slower means the scene is stuck.
constexpr double kSettleTimeout = 4.0;
constexpr double kAnswerTimeout = 1.0;

std::string numbered(const char* pattern, int first, int second = 0) { return imageName(pattern, first, second); }

// Hidden strips are parked far off the screen.
bool onScreen(engine::Vec2 world) {
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    return world.x >= 0 && world.y >= 0 && world.x <= screen.width && world.y <= screen.height;
}

// The item strip in view, or null.
engine::ScrollView* stripInView(const Harness& game) {
    for (engine::Node* node : game.findAll([](engine::Node* n) { return dynamic_cast<engine::ScrollView*>(n); })) {
        auto* strip = static_cast<engine::ScrollView*>(node);
        if (!onScreen(game.worldCentre(strip))) continue;
        for (const auto& child : strip->getInnerContainer()->getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(child.get());
            if (button && button->getNormalImageName().rfind("DV_SubThumb_", 0) == 0) return strip;
        }
    }
    return nullptr;
}

// The thumbnails a finger can reach whole: inside the strip's window.
std::vector<engine::Button*> reachableItems(const engine::ScrollView& strip) {
    std::vector<engine::Button*> reachable;
    for (const auto& child : strip.getInnerContainer()->getChildren()) {
        auto* button = dynamic_cast<engine::Button*>(child.get());
        if (!button) continue;
        const engine::Size size = button->getContentSize();
        if (strip.containsWorldPoint(button->convertToWorldSpace({0, 0})) &&
            strip.containsWorldPoint(button->convertToWorldSpace({size.width, size.height})))
            reachable.push_back(button);
    }
    return reachable;
}

bool wearing(const Harness& game, const std::string& image) {
    for (const engine::Sprite* sprite : spritesShowing(game, image))
        if (sprite->isVisible()) return true;
    return false;
}

void stayInScene(BotContext& bot) {
    if (runningSceneName() != "Dressup") bot.fail("left the dress-up scene");
}

engine::Button* categoryButton(BotContext& bot, int number) {
    const std::string plain = numbered("DV_MainThumb_%d.png", number);
    const std::string selected = numbered("DV_MainThumb_%d%d.png", number, number);
    for (engine::Button* button : buttonsShowing(bot.game(), "DV_MainThumb_"))
        if (button->getNormalImageName() == plain || button->getNormalImageName() == selected) return button;
    bot.fail("found no thumbnail for category " + std::to_string(number));
}

void openCategory(BotContext& bot, int number) {
    bot.step("open category " + std::to_string(number));
    stayInScene(bot);
    bot.tapNode(categoryButton(bot, number));
    const std::string selected = numbered("DV_MainThumb_%d%d.png", number, number);
    bot.waitUntil([&] { return categoryButton(bot, number)->getNormalImageName() == selected; }, kAnswerTimeout);

    // The strip peeks out to its end and back: the child waits until it lies still at its start.
    bot.step("wait for the items of category " + std::to_string(number));
    bot.waitUntil(
        [&] {
            engine::ScrollView* strip = stripInView(bot.game());
            return strip && !strip->isAutoScrolling() && strip->getScrollOffset() == 0;
        },
        kSettleTimeout);
}

void wearAnItem(BotContext& bot, int number) {
    bot.step("put on an item of category " + std::to_string(number));
    stayInScene(bot);
    engine::ScrollView* strip = stripInView(bot.game());
    const std::vector<engine::Button*> items = strip ? reachableItems(*strip) : std::vector<engine::Button*>{};
    if (items.empty()) bot.fail("found no item to put on");
    // A different place in the strip for each category, so the run looks like play.
    engine::Button* item = items[static_cast<std::size_t>(number - 1) % items.size()];
    const std::string worn = numbered("DV_UseItem_%d_%d.png", number, item->getTag());
    bot.tapNode(item);
    bot.waitUntil([&] { return wearing(bot.game(), worn); }, kAnswerTimeout);
}

}  // namespace

void playDressup(BotContext& bot) {
    bot.step("wait for the dress-up scene");
    bot.waitForScene("Dressup", kAnswerTimeout);
    for (int number = 1; number <= kCategoryCount; ++number) {
        openCategory(bot, number);
        wearAnItem(bot, number);
    }
    leaveThroughNextButton(bot);
}

}  // namespace testkit
