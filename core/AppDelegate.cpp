#include "core/AppDelegate.h"

#include <memory>

#include "bridge/NativeCallbacks.h"
#include "bridge/demoClass.h"
#include "core/Globals.h"
#include "core/LaunchSettings.h"
#include "core/LevelTable.h"
#include "core/ScreenAdaptation.h"
#include "core/ScreenCapture.h"
#include "core/SoundHelpers.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace {

constexpr const char* kViewTitle = "Tumbleford";
constexpr const char* kBackgroundMusic = "MUSIC.mp3";
// Louder than the nominal full volume on purpose; devices clamp it.
constexpr float kEffectsVolume = 1.2f;

// What the bridge needs from the engine. The host calls Pause and Resume on its own
// threads, so they only record a request that the frame loop applies next frame.
void connectBridge() {
    engine::Director& director = engine::Director::instance();
    bridge::setPauseResumeHandler([](bool paused) {
        if (paused)
            engine::Director::instance().requestPause();
        else
            engine::Director::instance().requestResume();
    });
    bridge::setMainThreadQueue(&director.mainThreadQueue());
    demoClass::setScreenCapture(captureRunningScene);
}

void adaptDesignToScreen(engine::View& view) {
    const DesignFit fit = fitDesignToScreen(view.getFrameSize());
    const float width = fit.finalDesign.width;
    const float height = fit.finalDesign.height;
    engine::log("final design res width: %4.4f; height: %4.4f; ar: %4.4f;\n", width, height, width / height);

    IpadHeightSizee = height;
    WidthAdjust = fit.widthAdjust;
    HeightAdjust = fit.heightAdjust;
    // (W, H) already has the screen's aspect ratio, so fixed height shows all of it unstretched.
    view.setDesignResolutionSize(width, height, engine::ResolutionPolicy::FixedHeight);
}

}  // namespace

AppDelegate::AppDelegate(engine::Size framePixels) : framePixels_(framePixels) {}

void AppDelegate::initContextAttributes(engine::ContextAttributes& attributes) {
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamplingCount = 0;
}

bool AppDelegate::applicationDidFinishLaunching() {
    connectBridge();

    engine::Director& director = engine::Director::instance();
    SCREEN_RESOLUTION = director.getWinSize();
    if (!director.getView()) director.setView(std::make_unique<engine::View>(kViewTitle, framePixels_));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    adaptDesignToScreen(*director.getView());
    LevelScreenCurrentPosi = {WidthAdjust, HeightAdjust};

    PlayBackgroundMusic(kBackgroundMusic, BgVolume);
    writeLaunchSettings(engine::settings());

    engine::AudioEngine& audio = engine::audio();
    audio.setBackgroundMusicVolume(BgVolume);
    audio.setEffectsVolume(kEffectsVolume);

    engine::ScenePtr first = createFirstScreen();
    director.runWithScene(first ? first : engine::Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }
