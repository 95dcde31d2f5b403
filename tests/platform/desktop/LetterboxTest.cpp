// A wrong letterbox stretches the game or puts touches beside what the child sees.

#include <gtest/gtest.h>

#include "engine/app/View.h"
#include "platform/desktop/Letterbox.h"

namespace {

using shell::PixelBox;

TEST(Letterbox, KeepsTheFramesShapeAndCentresItWithBars) {
    struct Case {
        const char* what;
        int frameWidth, frameHeight, windowWidth, windowHeight;
        PixelBox expected;
    };
    const Case cases[] = {
        {"same shape, no bars", 1080, 2340, 540, 1170, {0, 0, 540, 1170}},
        {"wider window: bars left and right", 1080, 2340, 1000, 1170, {230, 0, 540, 1170}},
        {"taller window: bars above and below", 1080, 2340, 540, 1500, {0, 165, 540, 1170}},
        {"tablet frame in a phone window", 1536, 2048, 540, 1170, {0, 225, 540, 720}},
        {"a tiny window still shows a pixel", 1080, 2340, 1000, 1, {499, 0, 1, 1}},
        {"a closed window shows nothing", 1080, 2340, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::letterbox(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight), c.expected)
            << c.what;
    }
}

TEST(Letterbox, TheFirstWindowShrinksToTheDesktopButNeverGrows) {
    EXPECT_EQ(shell::firstWindowSize(1080, 2340, 1824, 972), (PixelBox{0, 0, 449, 972}));
    EXPECT_EQ(shell::firstWindowSize(540, 1170, 1824, 1300), (PixelBox{0, 0, 540, 1170}));
    // Without a known desktop the screen is shown pixel for pixel.
    EXPECT_EQ(shell::firstWindowSize(1080, 2340, 0, 0), (PixelBox{0, 0, 1080, 2340}));
}

TEST(Letterbox, WindowPointsLandOnTheFrameAndThenInDesignUnits) {
    const PixelBox box = shell::letterbox(1080, 2340, 1000, 1170);  // {230, 0, 540, 1170}
    EXPECT_EQ(shell::windowToView({230, 0}, box, 1080, 2340), (engine::Vec2{0, 0}));
    EXPECT_EQ(shell::windowToView({770, 1170}, box, 1080, 2340), (engine::Vec2{1080, 2340}));
    EXPECT_EQ(shell::windowToView({500, 585}, box, 1080, 2340), (engine::Vec2{540, 1170}));
    // In the bars: held at the screen's edge.
    EXPECT_EQ(shell::windowToView({10, 585}, box, 1080, 2340), (engine::Vec2{0, 1170}));
    EXPECT_EQ(shell::windowToView({990, -20}, box, 1080, 2340), (engine::Vec2{1080, 0}));

    // The view then turns y up and scales to design units: the window's top-left
    // corner of the frame is the design's top-left.
    engine::View view("test", {1080, 2340});
    view.setDesignResolutionSize(768, 1664, engine::ResolutionPolicy::FixedHeight);
    const engine::Vec2 topLeft = view.convertToGL(shell::windowToView({230, 0}, box, 1080, 2340));
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1664);
    const engine::Vec2 centre = view.convertToGL(shell::windowToView({500, 585}, box, 1080, 2340));
    EXPECT_FLOAT_EQ(centre.y, 832);
    EXPECT_FLOAT_EQ(centre.x, view.getVisibleSize().width / 2);
}

}  // namespace
