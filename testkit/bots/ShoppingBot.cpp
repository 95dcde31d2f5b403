#include "testkit/bots/ShoppingBot.h"

#include <string>
#include <vector>

#include "core/ImageNames.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/RecordingAudio.h"
#include "engine/widgets/Label.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

// What a child reads off the list: the product that belongs to each entry.
constexpr const char* kListedProducts[] = {
    "SV_Use_Shop1Item10.png", "SV_Use_Shop1Item4.png", "SV_Use_Shop1Item6.png",
    "SV_Use_Shop2Item2.png",  "SV_Use_Shop2Item18.png",
};
constexpr int kProductsOnFirstPage = 3;
constexpr int kBillingItems = 5;
// A dragged product rides 50 above the finger; the scanner takes a copy whose box
// holds this point of the scene layer.
constexpr Vec2 kCopyAboveFinger{0, 50};
constexpr Vec2 kScanPoint{111, 503};
constexpr int kMovesToTarget = 4;

// Twice the longest wait a perfect player meets at each step.
constexpr double kStartTimeout = 3.0;
constexpr double kPageTimeout = 1.2;      // 0.6 s lock, 0.5 s slide inside it
constexpr double kBillingTimeout = 8.0;   // 4 s lock from the fifth product
constexpr double kScanTimeout = 4.2;      // 2.1 s lock
constexpr double kLevelEndTimeout = 8.0;  // 4 s from the fifth scan

bool onScreen(Vec2 world) {
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    return world.x >= 0 && world.y >= 0 && world.x <= screen.width && world.y <= screen.height;
}

// The scene's own layer: the one the cart stands on.
Node& sceneLayer(BotContext& bot) {
    Node* layer = spriteShowing(bot, "SV_Cart_Cart_Back.png").getParent();
    if (!layer) bot.fail("found the cart outside the scene");
    return *layer;
}

// The shelves move in their own layer, which also holds the billing counter.
Node& shelfLayer(BotContext& bot) {
    Node* shelf = spriteShowing(bot, "SV_BG1.png").getParent();
    if (!shelf) bot.fail("found no shelf layer");
    return *shelf;
}

// Input is locked while the empty sprite among the shelf layer's children runs an action.
bool locked(BotContext& bot) {
    for (const engine::NodePtr& child : shelfLayer(bot).getChildren()) {
        const auto* sprite = dynamic_cast<const Sprite*>(child.get());
        if (sprite && sprite->getFileName().empty() && sprite->isBusy()) return true;
    }
    return false;
}

void waitIdle(BotContext& bot, double timeout) {
    bot.waitUntil([&] { return !locked(bot); }, timeout);
}

// A visible copy of image on the shelf layer whose centre is on the screen.
Sprite* onShelf(BotContext& bot, const std::string& image) {
    Node& shelf = shelfLayer(bot);
    for (Sprite* sprite : spritesShowing(bot.game(), image))
        if (sprite->getParent() == &shelf && sprite->isVisible() && onScreen(worldCentreOf(*sprite))) return sprite;
    return nullptr;
}

// The finger's path from a product to where its copy's centre meets target (world).
std::vector<Vec2> pathTo(Vec2 from, Vec2 target) {
    const Vec2 finger = target - kCopyAboveFinger;
    std::vector<Vec2> path{from};
    for (int move = 1; move <= kMovesToTarget; ++move) {
        const float share = static_cast<float>(move) / kMovesToTarget;
        path.push_back(from + (finger - from) * share);
    }
    return path;
}

// Presses on a sprite and checks it left the shelf for the finger.
void pickUp(BotContext& bot, Sprite& item, const std::string& what) {
    bot.press(worldCentreOf(item));
    if (item.isVisible()) bot.fail("could not pick up " + what);
}

void putInCart(BotContext& bot, int listNumber) {
    const std::string product = kListedProducts[listNumber - 1];
    bot.step("put list entry " + std::to_string(listNumber) + " in the cart");
    Sprite* item = onShelf(bot, product);
    if (!item) bot.fail("found no " + product + " on the shelf in view");
    const Vec2 cart = worldCentreOf(spriteShowing(bot, "SV_Cart_Cart_Back.png"));
    const std::vector<Vec2> path = pathTo(worldCentreOf(*item), cart);
    pickUp(bot, *item, product);
    for (std::size_t i = 1; i < path.size(); ++i) bot.moveTo(path[i]);
    bot.release();

    Node& layer = sceneLayer(bot);
    bool inCart = false;
    for (Sprite* contents : spritesShowing(bot.game(), imageName("SV_Cart_%d.png", listNumber)))
        if (contents->getParent() == &layer && contents->isVisible()) inCart = true;
    if (!inCart) bot.fail("saw no " + product + " in the cart");
    if (spritesShowing(bot.game(), imageName("SV_Thumb_%d%d.png", listNumber, listNumber)).empty())
        bot.fail("saw list entry " + std::to_string(listNumber) + " not ticked");
}

void turnPage(BotContext& bot) {
    bot.step("turn to the second page");
    waitIdle(bot, kPageTimeout);
    Sprite& next = spriteShowing(bot, "SV_Next.png");
    if (next.getOpacity() != 255) bot.fail("found the next page button inactive");
    bot.tap(worldCentreOf(next));
    bot.waitUntil([&] { return !locked(bot) && onShelf(bot, kListedProducts[kProductsOnFirstPage]); }, kPageTimeout);
}

std::size_t priceLabels(const Harness& game) {
    return game.findAll([](Node* n) { return dynamic_cast<engine::Label*>(n) && n->getTag() == 10; }).size();
}

void scan(BotContext& bot, int item) {
    bot.step("scan billing item " + std::to_string(item + 1));
    Sprite* product = onShelf(bot, imageName("SV_Cart_%d.png", item + 1));
    if (!product) bot.fail("found the billing item not on the counter");
    const Vec2 scanner = sceneLayer(bot).convertToWorldSpace(kScanPoint);
    pickUp(bot, *product, "the billing item");
    bot.moveTo(scanner - kCopyAboveFinger);
    bot.release();
    // Each scan locks input while the product rides into the bag.
    if (!locked(bot)) bot.fail("saw the scanner not take the product");
}

// beeps: how many times the scanner should have sounded in this run by now.
void waitForScan(BotContext& bot, std::size_t beeps) {
    waitIdle(bot, kScanTimeout);
    if (priceLabels(bot.game()) != 1) bot.fail("saw no single price on the till");
    if (bot.game().audio().timesPlayed("Scanner.mp3") != beeps)
        bot.fail("heard the scanner beep a wrong number of times");
}

}  // namespace

void playShopping(BotContext& bot) {
    bot.step("wait for the shop");
    bot.waitForSettledScene("ShoppingView", kStartTimeout);
    waitIdle(bot, kStartTimeout);

    for (int listNumber = 1; listNumber <= kProductsOnFirstPage; ++listNumber) putInCart(bot, listNumber);
    turnPage(bot);
    for (int listNumber = kProductsOnFirstPage + 1; listNumber <= 5; ++listNumber) putInCart(bot, listNumber);

    bot.step("wait for the till");
    bot.waitUntil([&] { return !locked(bot) && onShelf(bot, "SV_Cart_1.png"); }, kBillingTimeout);
    const std::size_t beepsBefore = bot.game().audio().timesPlayed("Scanner.mp3");
    for (int item = 0; item < kBillingItems; ++item) {
        scan(bot, item);
        // The last scan's lock runs on to the level's end.
        if (item + 1 < kBillingItems) waitForScan(bot, beepsBefore + static_cast<std::size_t>(item) + 1);
    }

    bot.step("wait for the level's end");
    waitIdle(bot, kLevelEndTimeout);
    leaveThroughNextButton(bot);
}

}  // namespace testkit
