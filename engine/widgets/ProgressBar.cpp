/*
 * Draws a cut-out of a sprite's texture whose extent follows the percentage. visibleRect() works
 * out the shown part in content units, and draw() turns it into a smaller, shifted quad with a
 * matching source rectangle in image pixels. The image is therefore revealed, not squeezed.
 */
#include "engine/widgets/ProgressBar.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/widgets/ImageCommand.h"

namespace engine {

namespace {
Vec2 clampToUnit(Vec2 value) { return {std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f)}; }
}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(const SpritePtr& sprite) {
    auto bar = makeNode<ProgressBar>();
    bar->setSprite(sprite);
    return bar;
}

bool ProgressBar::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void ProgressBar::setSprite(const SpritePtr& sprite) {
    sprite_ = sprite;
    // The size is copied here, so a later resize of the sprite does not reach the bar.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size{});
}

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = clampToUnit(midpoint); }
void ProgressBar::setBarChangeRate(Vec2 rate) { changeRate_ = clampToUnit(rate); }

void ProgressBar::setPercentage(float percentage) {
    // NaN would slip through clamp; treat it as empty.
    percentage_ = percentage == percentage ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

// With size 200 x 20, rate (1, 0) and 25 percent, shown is (0.25, 1). Midpoint x 0 gives x from 0
// to 50; midpoint x 0.5 starts at 0.5 * 0.75 = 0.375, giving 75 to 125.
Rect ProgressBar::visibleRect() const {
    float alpha = percentage_ / 100.0f;
    // Per axis: the shown fraction, and where it starts so that it grows away from the midpoint.
    Vec2 shown{1 - changeRate_.x + changeRate_.x * alpha, 1 - changeRate_.y + changeRate_.y * alpha};
    Vec2 start{midpoint_.x * (1 - shown.x), midpoint_.y * (1 - shown.y)};
    Size size = getContentSize();
    return Rect(start.x * size.width, start.y * size.height, shown.x * size.width, shown.y * size.height);
}

void ProgressBar::draw(DrawList& list, const AffineTransform& world) const {
    if (!sprite_ || getOpacity() == 0) return;
    const TexturePtr& texture = sprite_->getTexture();
    if (!texture || !texture->pixels()) return;
    Rect shown = visibleRect();
    // Leaving here on an empty part also keeps a zero content size out of the divisions below.
    if (shown.isEmpty()) return;

    Size size = getContentSize();
    const Image& image = *texture->pixels();
    float pixelsPerUnitX = static_cast<float>(image.width) / size.width;
    float pixelsPerUnitY = static_cast<float>(image.height) / size.height;
    // The same part of the image: its rows run top to bottom, the content's y runs up.
    float left = sprite_->isFlippedX() ? size.width - shown.getMaxX() : shown.getMinX();
    // With height 20 and the lowest 5 units shown, the rows start at 15 units from the top, or at
    // 0 when flipped.
    float top = sprite_->isFlippedY() ? shown.getMinY() : size.height - shown.getMaxY();

    DrawCommand command = imageCommand(*this, texture->pixels(), world, list);
    command.size = shown.size;
    // The quad has only the shown part's size, so its origin must move to that part's corner.
    command.transform = world * AffineTransform{1, 0, 0, 1, shown.getMinX(), shown.getMinY()};
    command.sourceRect = Rect(left * pixelsPerUnitX, top * pixelsPerUnitY, shown.size.width * pixelsPerUnitX,
                              shown.size.height * pixelsPerUnitY);
    command.flippedX = sprite_->isFlippedX();
    command.flippedY = sprite_->isFlippedY();
    list.add(std::move(command));
}

}  // namespace engine
