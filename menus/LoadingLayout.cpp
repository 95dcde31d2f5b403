/*
 * Places the loading picture on a layer from back to front and returns borrowed pointers to the
 * two parts a caller may animate. The layer holds the nodes, so the pointers must not outlive it.
 */
#include "menus/LoadingLayout.h"

#include "core/SpriteHelpers.h"

namespace {

struct PlacedImage {
    const char* image;
    engine::Vec2 position;
};

const PlacedImage kBackground{"Loading_BG.png", {384, 650}};
const PlacedImage kCaption{"Loading_Text.png", {387, 69}};
const PlacedImage kBarFrame{"Loading_ProgressBack.png", {378, 433}};
const PlacedImage kBar{"Loading_Progress.png", {362, 422}};
const PlacedImage kHand{"Loading_Hand.png", {356, 450}};
constexpr float kBackgroundScaleY = 1.1f;

}  // namespace

LoadingLayout buildLoadingLayout(engine::Node* layer) {
    LoadingLayout layout;
    engine::SpritePtr background = createSprite(layer, kBackground.image, kBackground.position);
    background->setScaleY(kBackgroundScaleY);
    layout.background = background.get();
    createSprite(layer, kCaption.image, kCaption.position);
    createSprite(layer, kBarFrame.image, kBarFrame.position);

    engine::ProgressBarPtr bar = engine::ProgressBar::create(engine::Sprite::create(kBar.image));
    bar->setType(engine::ProgressBar::Type::Bar);
    // With the midpoint at the left edge and change only along x, the bar keeps its full height
    // and grows rightwards: 25 % shows its left quarter.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(kBar.position);
    layer->addChild(bar);
    layout.bar = bar.get();

    createSprite(layer, kHand.image, kHand.position);
    return layout;
}
