// The wash activity drawn headless with the panel unfolded and the tap hand over the
// first tool: the picture is written for a person to look at, and a few of its
// pixels are checked so a layer that stops drawing is caught here.
#include <cstdio>
#include <string>

#include "ActivityTestSupport.h"
#include "core/Globals.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"

namespace {

using engine::Vec2;

class ScreenshotTest : public ActivityTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        testkit::BootOptions options = gameOptions(1080, 2340);
        options.loadPixels = true;
        harness = std::make_unique<testkit::Harness>(options);
        washtest::addTestArt();
    }

    // The frame is 1080 pixels for 768 design units, rows from the top.
    static const std::uint8_t* pixelAt(const engine::Image& frame, Vec2 world) {
        const float scale = static_cast<float>(frame.width) / 768.0f;
        const int x = static_cast<int>(world.x * scale);
        const int y = frame.height - 1 - static_cast<int>(world.y * scale);
        return frame.pixel(x, y);
    }
    static bool near(const std::uint8_t* pixel, engine::Color3B colour) {
        auto close = [](int a, int b) { return a - b < 12 && b - a < 12; };
        return close(pixel[0], colour.r) && close(pixel[1], colour.g) && close(pixel[2], colour.b);
    }
};

TEST_F(ScreenshotTest, PanelUnfoldedAndTapHandShowing) {
    start(InputStyle::BusyLock);
    harness->tap(centreOf(activity->settingPanel()->gearButton()));
    harness->advance(1.2);
    ASSERT_TRUE(activity->settingPanel()->isOpen());
    ASSERT_TRUE(activity->mainHint()->tapHand()->isVisible());

    const engine::Image frame = engine::SceneRenderer::renderFrameImage();
    const std::string path = ::testing::TempDir() + "tumbleford_wash_activity_panel_open.png";
    ASSERT_TRUE(engine::PngCodec::writeFile(frame, path, engine::PngCodec::Channels::Rgb));
    std::printf("screenshot: %s\n", path.c_str());

    // The plate's rim, and the dirt still on it.
    engine::Sprite* plate = activity->plate();
    EXPECT_TRUE(near(pixelAt(frame, plate->convertToWorldSpace({20, 20})), washtest::colourOf("WashTest_Plate.png")));
    EXPECT_TRUE(near(pixelAt(frame, centreOf(activity->dirt()) + Vec2(60, 60)),
                     washtest::colourOf("WashTest_Dirt.png")));
    // The unfolded column and the tap hand stand over the background (whatever their art).
    const engine::Color3B background = washtest::colourOf("WashTest_Background.png");
    ActivityPanel& panel = *activity->settingPanel();
    for (engine::Node* button : {static_cast<engine::Node*>(panel.gearButton()),
                                 static_cast<engine::Node*>(panel.homeButton()),
                                 static_cast<engine::Node*>(panel.soundButton()),
                                 static_cast<engine::Node*>(panel.moreAppsButton())})
        EXPECT_FALSE(near(pixelAt(frame, centreOf(button) + Vec2(0, 38)), background)) << button->getTag();
    engine::Sprite* hand = activity->mainHint()->tapHand();
    EXPECT_FALSE(near(pixelAt(frame, hand->convertToWorldSpace({20, hand->getContentSize().height - 10})),
                      washtest::colourOf("WashTest_Sponge.png")));
    EXPECT_TRUE(near(pixelAt(frame, {384, 1200 + HeightAdjust}), background));
    // The towel's thumbnail, away from the tap hand over the sponge.
    EXPECT_TRUE(near(pixelAt(frame, centreOf(thumbnail(WashActivity::kTowel)) + Vec2(30, 30)),
                     washtest::colourOf("WashTest_Towel.png")));
}

}  // namespace
