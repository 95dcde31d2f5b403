#pragma once
// Shows part of a sprite's image as a percentage, as a bar. The midpoint says
// where the bar grows from and the change rate which axes it grows along:
// midpoint (0, 0) with rate (1, 0) fills from the left, (0.5, 0) with (0, 1)
// from the bottom. The percentage is a float kept within [0, 100].

#include <memory>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    enum class Type { Bar };

    // The bar takes the sprite's image, size, flips; the sprite itself is not added to the tree.
    static std::shared_ptr<ProgressBar> create(const SpritePtr& sprite);

    bool init() override;
    const char* kindName() const override { return "ProgressBar"; }

    void setSprite(const SpritePtr& sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // Each axis 0 (always full) or 1 (follows the percentage); values between blend.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }

    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The shown part of the content rectangle, in content units.
    Rect visibleRect() const;

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
};

using ProgressBarPtr = std::shared_ptr<ProgressBar>;

}  // namespace engine
