/*
 * Checks the draw commands a clipping node emits and that its stencil enters and leaves the scene
 * with it. The first test visits the scene into a draw list and reads the commands in order: begin
 * mask, stencil, end mask, content, clear mask. The second adds and removes the node and watches
 * the stencil, which the test doesn't add as a child.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/ClippingNode.h"

using engine::DrawCommand;
using Kind = engine::DrawCommand::Kind;

namespace {

class ClippingNodeTest : public widgettest::WidgetFixture {
protected:
    std::shared_ptr<engine::Sprite> spriteWithPixels(const std::string& name) {
        // Must be in the cache before the sprite looks up its name; images from the fixture's
        // image() have a size but no pixels.
        engine::TextureCache::instance().add(
            std::make_shared<engine::Texture>(name, engine::Size{16, 16}, std::make_shared<engine::Image>(16, 16)));
        return engine::Sprite::create(name);
    }
};

TEST_F(ClippingNodeTest, MasksItsContentWithTheStencil) {
    auto stencil = spriteWithPixels("nail.png");
    auto clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(spriteWithPixels("popup.png"));
    // The stencil sits centred on the node's origin, so the middle of its 16 x 16 image, (8, 8),
    // must land exactly here.
    clip->setPosition(369, 820);
    scene->addChild(clip);

    engine::DrawList list;
    scene->visit(list, engine::AffineTransform::identity());
    const auto& commands = list.commands();
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, Kind::BeginMask);
    EXPECT_EQ(commands[0].alphaThreshold, 0);
    EXPECT_EQ(commands[1].kind, Kind::Image);
    EXPECT_EQ(commands[1].image, stencil->getTexture()->pixels());
    // The stencil is drawn in the clipping node's space.
    EXPECT_EQ(commands[1].transform.apply({8, 8}), engine::Vec2(369, 820));
    EXPECT_EQ(commands[2].kind, Kind::EndMask);
    EXPECT_TRUE(commands[2].inverted);
    EXPECT_EQ(commands[3].kind, Kind::Image);
    EXPECT_NE(commands[3].image, stencil->getTexture()->pixels());
    EXPECT_EQ(commands[4].kind, Kind::ClearMask);
}

TEST_F(ClippingNodeTest, StencilRunsAndStopsWithTheNode) {
    auto stencil = engine::Sprite::create(image(16, 16));
    auto clip = engine::ClippingNode::create(stencil);
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    // No tick follows, so the one-second action can only end through the clean-up on removal.
    stencil->runAction(engine::actions::moveBy(1, {10, 0}));
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_FALSE(stencil->isBusy()) << "clean-up reaches the stencil";
}

}  // namespace
