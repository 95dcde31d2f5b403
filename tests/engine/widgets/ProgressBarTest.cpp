/*
 * Checks how a progress bar limits its percentage, animates it and turns it into a drawn part of
 * an image. Midpoint and change rate decide which rectangle is visible, and the drawing test
 * compares that rectangle with the single command the bar emits. The drawing tests use bars with
 * pixels; the others only read the percentage, size and busy state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WidgetFixture.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/ProgressActions.h"
#include "engine/widgets/ProgressBar.h"

using engine::ProgressBar;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class ProgressBarTest : public widgettest::WidgetFixture {
protected:
    // A bar over an image that has pixels, so that it draws.
    std::shared_ptr<ProgressBar> barWithPixels(const std::string& name, int width, int height) {
        auto pixels = std::make_shared<engine::Image>(width, height);
        engine::TextureCache::instance().add(std::make_shared<engine::Texture>(
            name, Size{static_cast<float>(width), static_cast<float>(height)}, pixels));
        return ProgressBar::create(engine::Sprite::create(name));
    }
};

TEST_F(ProgressBarTest, PercentageIsClampedToZeroToHundred) {
    auto bar = ProgressBar::create(engine::Sprite::create(image(200, 20)));
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // NaN compares false with any number, so a plain pair of range checks would let it through; it
    // must come out as 0.
    const std::pair<float, float> cases[] = {
        {101, 100}, {-5, 0}, {16.5f, 16.5f}, {100, 100}, {0, 0}, {1e9f, 100},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto [given, expected] : cases) {
        bar->setPercentage(given);
        EXPECT_EQ(bar->getPercentage(), expected) << "set " << given;
    }
}

TEST_F(ProgressBarTest, ProgressFromToEndsExactlyOnItsTarget) {
    auto bar = ProgressBar::create(engine::Sprite::create(image(200, 20)));
    scene->addChild(bar);
    bar->runAction(engine::actions::progressFromTo(6, 0, 100));
    EXPECT_TRUE(bar->isBusy());
    // The first tick adds no time, so 181 ticks are 180 steps of 1/60 s: 3 of the 6 seconds. After
    // 360 ticks one step is still due, and the next tick ends the action on exactly 100.
    tick(181);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.5);
    tick(179);
    EXPECT_TRUE(bar->isBusy());
    tick(1);
    EXPECT_EQ(bar->getPercentage(), 100);
    EXPECT_FALSE(bar->isBusy());

    // Out-of-range ends are clamped on the way.
    bar->runAction(engine::actions::progressFromTo(0, 50, 120));
    tick(1);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressBarTest, DrawsTheVisiblePartOfItsImage) {
    struct Case {
        const char* name;
        int imageWidth, imageHeight;
        Vec2 midpoint, rate;
        float percentage;
        Rect expectedShown;   // in content units, y up
        Rect expectedSource;  // in image pixels, rows from the top
    };
    // On the axis with rate 1 the shown length is the percentage of the full one and starts at
    // midpoint * (full - shown). From the top: 10% of 200 is 20, starting at 1 * (200 - 20) = 180.
    // Source rows count downwards, so 25% from the bottom, y 0..50, reads rows 150..200.
    const Case cases[] = {
        {"fills from the left", 200, 20, {0, 0}, {1, 0}, 25, {0, 0, 50, 20}, {0, 0, 50, 20}},
        {"fills from the bottom", 20, 200, {0.5f, 0}, {0, 1}, 25, {0, 0, 20, 50}, {0, 150, 20, 50}},
        {"grows from the middle", 200, 20, {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}, {50, 0, 100, 20}},
        {"fills from the top", 20, 200, {0, 1}, {0, 1}, 10, {0, 180, 20, 20}, {0, 0, 20, 20}},
        {"full", 200, 20, {0, 0}, {1, 0}, 100, {0, 0, 200, 20}, {0, 0, 200, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = barWithPixels(std::string("bar_") + c.name + ".png", c.imageWidth, c.imageHeight);
        bar->setType(ProgressBar::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        // With the anchor at the lower left corner the position adds straight to the visible
        // rectangle; the bar filled from the top is drawn at (10, 210).
        bar->setAnchorPoint({0, 0});
        bar->setPosition(10, 30);
        EXPECT_EQ(bar->visibleRect(), c.expectedShown);

        engine::DrawList list;
        bar->visit(list, engine::AffineTransform::identity());
        ASSERT_EQ(list.commands().size(), 1u);
        const engine::DrawCommand& command = list.commands()[0];
        EXPECT_EQ(command.sourceRect, c.expectedSource);
        EXPECT_EQ(command.size, c.expectedShown.size);
        EXPECT_EQ(command.transform.apply({0, 0}), Vec2(10 + c.expectedShown.getMinX(), 30 + c.expectedShown.getMinY()));
    }
}

TEST_F(ProgressBarTest, EmptyBarDrawsNothing) {
    // The image has pixels, so an empty list can only come from the 0 percent.
    auto bar = barWithPixels("bar_empty.png", 200, 20);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    engine::DrawList list;
    bar->visit(list, engine::AffineTransform::identity());
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
