// Start-up: the design size fitted to the screen, the globals it sets, music and
// volumes, the first scene, the life-cycle call-backs and the host wiring.
#include <cmath>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/Vexilo.h"
#include "core/NativeEntry.h"
#include "core/ScreenAdaptation.h"
#include "menus/First_Screen.h"
#include "bridge/demoClass.h"
#include "engine/app/View.h"
#include "engine/nodes/Layer.h"
#include "engine/render/PngCodec.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"

namespace {

using engine::RecordingAudio;

// One screen in pixels and what start-up must make of it: the fitted design size, the two margins,
// and the line it logs.
struct ScreenCase {
    int width, height;
    float designWidth, designHeight, widthAdjust, heightAdjust;
    const char* logLine;
};

// The base design is 768 by 1300. The side that is too short for the screen's ratio grows, and the
// adjust is half the growth. For 1080 x 2340 the height becomes 768 * 2340 / 1080 = 1664, and
// (1664 - 1300) / 2 = 182. For 1536 x 2048 the width becomes 1300 * 0.75 = 975, and (975 - 768) /
// 2 = 103.5.
const std::vector<ScreenCase> screenCases = {
    // Taller than the design: only the height grows.
    {1080, 2340, 768, 1664, 0, 182, "final design res width: 768.0000; height: 1664.0000; ar: 0.4615;"},
    // Portrait tablet, wider than the design: only the width grows.
    {1536, 2048, 975, 1300, 103.5f, 0, "final design res width: 975.0000; height: 1300.0000; ar: 0.7500;"},
    {1000, 1000, 1300, 1300, 266, 0, "final design res width: 1300.0000; height: 1300.0000; ar: 1.0000;"},
    // Exactly the design's ratio: nothing grows.
    {1536, 2600, 768, 1300, 0, 0, "final design res width: 768.0000; height: 1300.0000; ar: 0.5908;"},
};

// The tests build their own harness where they need one, since the screen size and the moment of
// start-up are what they vary.
class StartUpTest : public CoreTest {};

TEST_F(StartUpTest, DesignSizeFollowsTheScreenInOneDirectionOnly) {
    for (const ScreenCase& c : screenCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The adjusts and the captured resolution are globals that outlive a harness. Clearing
        // them first keeps the previous case's values from passing for this one's.
        resetGlobalsForNewRun();
        testkit::Harness harness(gameOptions(c.width, c.height));

        EXPECT_TRUE(harness.log().contains(c.logLine));
        EXPECT_FLOAT_EQ(WidthAdjust, c.widthAdjust);
        EXPECT_FLOAT_EQ(HeightAdjust, c.heightAdjust);
        EXPECT_FLOAT_EQ(IpadHeightSizee, c.designHeight);
        EXPECT_FLOAT_EQ(LevelScreenCurrentPosi.x, c.widthAdjust);
        EXPECT_FLOAT_EQ(LevelScreenCurrentPosi.y, c.heightAdjust);
        // Captured before the design size was set: the raw frame.
        EXPECT_EQ(SCREEN_RESOLUTION, engine::Size(float(c.width), float(c.height)));

        engine::View* view = engine::Director::instance().getView();
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.designWidth);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designHeight);
        // Fixed height on a size that already has the screen's ratio: all of it is visible.
        const engine::Size visible = engine::Director::instance().getWinSize();
        EXPECT_NEAR(visible.width, c.designWidth, 1e-3);
        EXPECT_NEAR(visible.height, c.designHeight, 1e-3);
    }
}

// No ratio can be taken from a side that is zero, negative, NaN or infinite. NaN compares false
// with every number and infinity is greater than zero, so a plain sign check would not catch both;
// the fit must fall back for each of them.
TEST_F(StartUpTest, ScreenWithoutAPositiveSideGetsThePlainDesignSize) {
    const std::vector<engine::Size> frames = {{0, 2340}, {1080, 0}, {0, 0}, {-1080, 2340}, {1080, -5},
                                              {NAN, 2340}, {INFINITY, 2340}};
    for (engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        const DesignFit fit = fitDesignToScreen(frame);
        EXPECT_EQ(fit.finalDesign, engine::Size(768, 1300));
        EXPECT_EQ(fit.widthAdjust, 0.0f);
        EXPECT_EQ(fit.heightAdjust, 0.0f);
    }

    // The same fall-back through a whole start-up: the logged ratio is 768 / 1300 = 0.5908, taken
    // from the design and not from the zero-width frame.
    testkit::Harness harness(gameOptions(0, 2340));
    EXPECT_TRUE(harness.log().contains("final design res width: 768.0000; height: 1300.0000; ar: 0.5908;"));
    EXPECT_EQ(HeightAdjust, 0.0f);
    EXPECT_EQ(WidthAdjust, 0.0f);
    EXPECT_EQ(IpadHeightSizee, 1300.0f);
}

TEST_F(StartUpTest, WithoutAViewStartUpMakesOneFromTheGivenFrame) {
    testkit::Harness harness;  // services only
    // The view is taken away so that start-up finds none and has to create one from the frame
    // handed to AppDelegate.
    engine::Director::instance().setView(nullptr);

    AppDelegate app({1536, 2048});
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    engine::View* view = engine::Director::instance().getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "Tumbleford");
    EXPECT_EQ(view->getFrameSize(), engine::Size(1536, 2048));
    EXPECT_FLOAT_EQ(WidthAdjust, 103.5f);
    // Nothing to capture before the view existed.
    EXPECT_EQ(SCREEN_RESOLUTION, engine::Size(0, 0));
}

TEST_F(StartUpTest, StartsMusicSetsVolumesAndRunsTheSplash) {
    testkit::Harness harness(gameOptions(1080, 2340));
    engine::Director& director = engine::Director::instance();

    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);

    using Kind = RecordingAudio::CallKind;
    const auto& calls = harness.audio().calls();
    // Start-up's five calls, then the splash stops the sound effects.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, Kind::StopMusic);
    EXPECT_FALSE(calls[0].releaseData);
    EXPECT_EQ(calls[1].kind, Kind::PlayMusic);
    EXPECT_EQ(calls[1].file, "MUSIC.mp3");
    EXPECT_TRUE(calls[1].loop);
    for (int i : {2, 3}) {
        EXPECT_EQ(calls[i].kind, Kind::SetMusicVolume);
        EXPECT_FLOAT_EQ(calls[i].volume, 0.2f);
    }
    EXPECT_EQ(calls[4].kind, Kind::SetEffectsVolume);
    EXPECT_FLOAT_EQ(calls[4].volume, 1.2f);
    // The gain above 1 must be stored as given; clamping it to 1 would fail here.
    EXPECT_FLOAT_EQ(harness.audio().getEffectsVolume(), 1.2f);
    EXPECT_EQ(calls[5].kind, Kind::StopAllEffects);

    auto* splash = harness.find<First_Screen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isRunning());
    // Start-up itself talks to no ad or host method.
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(StartUpTest, AsksForAnEightBitSurfaceWithDepthAndStencil) {
    // Each field starts at a value that differs from the expected one, so a field that start-up
    // forgot to write would show. Multisampling has to go from 4 to 0.
    engine::ContextAttributes attributes{1, 1, 1, 1, 1, 1, 4};
    AppDelegate().initContextAttributes(attributes);
    EXPECT_EQ(attributes.red, 8);
    EXPECT_EQ(attributes.green, 8);
    EXPECT_EQ(attributes.blue, 8);
    EXPECT_EQ(attributes.alpha, 8);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    EXPECT_EQ(attributes.multisamplingCount, 0);
}

TEST_F(StartUpTest, BackgroundStopsOnlyTheFrameLoop) {
    testkit::Harness harness(gameOptions(1080, 2340));
    // Booting has already recorded audio calls. They are cleared so that the empty list at the end
    // speaks only for the trip to the background and back.
    harness.audio().clearCalls();
    engine::Director& director = engine::Director::instance();

    harness.application()->applicationDidEnterBackground();
    const auto ticksBefore = director.ticks();
    harness.tick(10);
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(director.ticks(), ticksBefore);

    harness.application()->applicationWillEnterForeground();
    harness.tick(10);
    EXPECT_TRUE(director.isAnimating());
    // Exactly ten more ticks: the ten requested while in the background are dropped, not made up
    // for afterwards.
    EXPECT_EQ(director.ticks(), ticksBefore + 10);
    EXPECT_TRUE(harness.audio().calls().empty()) << "music is left playing in the background";
}

// Counts the events that reach it, so a test can tell not yet delivered (0) from delivered once
// (1).
class CountingRewardListener : public VexiloRewardListener {
public:
    void onRewardAdLoaded() override { ++loaded; }
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override { ++earned; }
    int loaded = 0, earned = 0;
};

// Host calls may come in at any point of a frame, so none of them acts on the spot. Pause and
// resume wait as requests and the reward waits as a queued task, and one tick is enough to apply
// each.
TEST_F(StartUpTest, HostPauseResumeAndSdkEventsReachTheEngineAfterStartUp) {
    testkit::Harness harness(gameOptions(1080, 2340));
    engine::Director& director = engine::Director::instance();

    bridge::Pause();
    EXPECT_FALSE(director.isPaused()) << "a request only, applied by the frame loop";
    harness.tick();
    EXPECT_TRUE(director.isPaused());
    bridge::Resume();
    harness.tick();
    EXPECT_FALSE(director.isPaused());

    CountingRewardListener listener;
    Vexilo::setVexiloRewardListener(&listener);
    bridge::VexiloOnUserEarnedReward();
    EXPECT_EQ(listener.earned, 0) << "delivered on the main thread's next frame";
    harness.tick();
    EXPECT_EQ(listener.earned, 1);
    // The listener was registered by address and lives on this test's stack, so it is taken out
    // before it goes out of scope.
    Vexilo::removeVexiloRewardListener();
}

// The design here is 768 by 1664, yet the saved picture is 768 by 1300, the plain design size.
// Image rows count down from the top while scene heights count up from the bottom, so the strip is
// looked for in row 1299 and must be missing from row 0.
TEST_F(StartUpTest, ShareScreenSavesTheRunningSceneAtDesignSize) {
    testkit::Harness harness(gameOptions(1080, 2340));
    // A red strip along the bottom 100 design units of the running scene.
    harness.scene()->addChild(engine::LayerColor::create({255, 0, 0, 255}, 768, 100));

    demoClass::ShareScreen();
    std::optional<engine::Image> saved = engine::PngCodec::readFile(harness.dataDir() + "Image_Save.png");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 768);
    EXPECT_EQ(saved->height, 1300);
    const std::uint8_t* bottom = saved->pixel(10, 1299);
    const std::uint8_t* top = saved->pixel(10, 0);
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[1], 0);
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(host->countOf("ShareDialog"), 1u);
    // The capture is set through a static method and is not tied to this harness, so it is cleared
    // before the harness goes away.
    demoClass::setScreenCapture(nullptr);
}

TEST_F(StartUpTest, LibraryLoadLogsUnderMainAndMakesOneApplication) {
    testkit::Harness harness;
    tumblefordLibraryLoaded();
    AppDelegate* first = tumblefordApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::instance(), first);

    // A second load must keep the first application: a new one would leave pointers already handed
    // out, such as the engine's own instance, referring to a different object.
    tumblefordLibraryLoaded();
    EXPECT_EQ(tumblefordApplication(), first);

    bool loggedUnderMain = false;
    for (const auto& entry : harness.log().entries()) loggedUnderMain = loggedUnderMain || entry.tag == "main";
    EXPECT_TRUE(loggedUnderMain);
}

}  // namespace
