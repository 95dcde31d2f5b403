// Sprites built in one call: where they land, at which z, and the empty sprite.
#include "CoreTestSupport.h"
#include "core/SpriteHelpers.h"
#include "engine/render/Texture.h"

namespace {

class SpriteHelpersTest : public BlankSceneTest {};

// The forms differ in where the picture comes from, a file name or a ready texture, and in whether
// a z-order is given; without one it is 0. The content size follows the picture.
TEST_F(SpriteHelpersTest, TheThreeFormsPlaceAndOrderTheirSprite) {
    engine::SpritePtr plain = createSprite(scene.get(), "Common_Indication_Hand.png", {10, 20});
    engine::SpritePtr ordered = createSprite(scene.get(), "Common_Indication_Hand.png", {30, 40}, 7);
    // The texture is made in memory with its own size, so this form needs no image file, and 64 by
    // 32 cannot be mistaken for the hand's 100 by 120.
    auto texture = std::make_shared<engine::Texture>("rendered", engine::Size(64, 32));
    engine::SpritePtr fromTexture = createSprite(scene.get(), texture, {50, 60}, -2);

    EXPECT_EQ(plain->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(plain->getContentSize(), engine::Size(100, 120));
    EXPECT_EQ(ordered->getLocalZOrder(), 7);
    EXPECT_EQ(fromTexture->getLocalZOrder(), -2);
    EXPECT_EQ(fromTexture->getContentSize(), engine::Size(64, 32));
    for (const auto& sprite : {plain, ordered, fromTexture}) EXPECT_EQ(sprite->getParent(), scene.get());
}

TEST_F(SpriteHelpersTest, EmptySpriteIsUsableAndParentIsOptional) {
    // A null parent leaves the sprite unattached, so the returned pointer is what keeps it alive.
    // It must still take a position and children like an ordinary sprite.
    engine::SpritePtr loose = sprite1("", {15, 25}, nullptr, 3);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(loose->getPosition(), engine::Vec2(15, 25));
    loose->addChild(engine::Sprite::create());
    EXPECT_EQ(loose->getChildrenCount(), 1u);

    engine::SpritePtr held = sprite1("", {0, 0}, scene.get(), 5);
    EXPECT_EQ(held->getParent(), scene.get());
    EXPECT_EQ(held->getLocalZOrder(), 5);
}

}  // namespace
