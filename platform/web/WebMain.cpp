// The game in a browser page: the settings folder is read from the browser's store
// first, then the frame loop runs on the page's animation frames with the same
// fixed 60-step clock as the desktop window.

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/HostChannel.h"
#include "core/AppDelegate.h"
#include "core/ChannelLink.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/GameWiring.h"
#include "platform/desktop/DesktopHostChannel.h"
#include "platform/desktop/FixedStepClock.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/web/FrameTimes.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebStore.h"
#include "testkit/SceneName.h"

namespace shell {
namespace {

constexpr int kStepsPerSecond = 60;
constexpr int kMostCatchUpSteps = 5;
constexpr std::uint64_t kClockCountsPerSecond = 1000000;  // microseconds
constexpr int kFramesPerTimeReport = 600;
constexpr const char* kAssetFolder = "/assets/";
constexpr const char* kHostSettingsFile = "desktop-host.txt";

// The browser's clock gives milliseconds with a fraction; times 1000 it matches
// kClockCountsPerSecond, so 16.5 ms becomes 16500 counts. One step at 60 a second is about 16667
// counts.
std::uint64_t nowCounts() { return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0); }

// Owns what one running page needs and passes its own address to the browser's callbacks, so it
// must not move once launched. The services have to be installed before it is built, because the
// constructor asks engine::settings() for the file to watch.
class WebRun {
public:
    WebRun(FrameSize frame, std::shared_ptr<WebAudio> audio, std::shared_ptr<DesktopHostChannel> host)
        : canvas_(frame.width, frame.height),
          frame_(frame.width, frame.height),
          clock_(kClockCountsPerSecond, kStepsPerSecond, kMostCatchUpSteps),
          application_(engine::Size{static_cast<float>(frame.width), static_cast<float>(frame.height)}),
          audio_(std::move(audio)),
          host_(std::move(host)),
          input_(canvas_, WebInputHooks{[this] { host_->grantReward(); }, [] { WebAudio::unlock(); }}),
          storeSync_(engine::settings().filePath()) {}

    void launch() {
        engine::Director& director = engine::Director::instance();
        director.setView(std::make_unique<engine::View>(
            "Tumbleford", engine::Size{static_cast<float>(frame_.width()), static_cast<float>(frame_.height())}));
        // The view must already be set: its context attributes are filled in here, before the
        // application launches.
        application_.initContextAttributes(director.getView()->contextAttributes);
        application_.applicationDidFinishLaunching();
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
        emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
        // Restarted last, so the time spent launching is not counted as steps to catch up on.
        clock_.restart(nowCounts());
    }

    // One animation frame of the page: run the steps that are due, draw once however many ran,
    // then look for a scene change and for settings to write back.
    void frame() {
        if (inBackground_) return;
        const double started = emscripten_get_now();
        const int steps = clock_.stepsDue(nowCounts());
        for (int i = 0; i < steps; ++i) engine::Director::instance().tick();
        // A display faster than the step rate calls back with no step due. Nothing has moved then,
        // so the picture already on the canvas stays.
        if (steps > 0) {
            engine::SceneRenderer::renderFrame(frame_);
            canvas_.show(frame_.colour());
        }
        noteSceneChange();
        storeSync_.syncIfChanged();
        // Only callbacks that ran steps are timed; idle ones would pull the figures down. The
        // measured span covers ticks, drawing, and the scene and store checks.
        if (steps > 0) {
            const std::string report = frameTimes_.add(emscripten_get_now() - started, scene_);
            if (!report.empty()) engine::log("%s", report.c_str());
        }
    }

private:
    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
        // Only the canvas's place on the page changes. frame_ keeps the size chosen at start, and
        // input follows because it reads the box from canvas_ for each event.
        static_cast<WebRun*>(data)->canvas_.fit();
        return EM_FALSE;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        auto& run = *static_cast<WebRun*>(data);
        // inBackground_ lets each change through once, so a repeated event with the same state
        // does nothing. Touches are cancelled before the application is told, since a finger
        // lifted while the page is hidden may never be reported.
        if (event->hidden && !run.inBackground_) {
            run.inBackground_ = true;
            run.input_.cancelAll();
            run.application_.applicationDidEnterBackground();
        } else if (!event->hidden && run.inBackground_) {
            run.inBackground_ = false;
            run.application_.applicationWillEnterForeground();
            // The time spent away is not game time.
            run.clock_.restart(nowCounts());
        }
        return EM_FALSE;
    }

    // The console names each scene as it starts, for the player and for tests.
    void noteSceneChange() {
        // The pointer is kept only to compare addresses and is not followed later, so it does no
        // harm that the old scene may be gone. Until a first scene runs, scene_ stays "none".
        const engine::Scene* running = engine::Director::instance().getRunningScene();
        if (running == lastScene_) return;
        lastScene_ = running;
        scene_ = testkit::sceneName(running);
        engine::log("scene: %s", scene_.c_str());
    }

    // The order of these members matters: input_ keeps a reference to canvas_, and its reward hook
    // uses host_, so both are declared before it and are destroyed after it.
    WebCanvas canvas_;
    engine::Framebuffer frame_;
    FixedStepClock clock_;
    AppDelegate application_;
    std::shared_ptr<WebAudio> audio_;
    std::shared_ptr<DesktopHostChannel> host_;
    WebInput input_;
    WebStoreSync storeSync_;
    FrameTimes frameTimes_{kFramesPerTimeReport};
    const engine::Scene* lastScene_ = nullptr;
    std::string scene_ = "none";
    bool inBackground_ = false;
};

// Kept at namespace scope because the main loop takes a plain function pointer, so its lambda
// cannot capture anything.
std::unique_ptr<WebRun> run;

// Settings live inside the writable folder, which is the one the browser keeps; the path must
// match the one start() passes to noteKeptSettings. Both random sources start from the same seed.
void installWebServices(std::shared_ptr<WebAudio> audio, std::uint32_t seed) {
    engine::Services services;
    auto files = std::make_shared<engine::FileUtils>();
    files->setAssetRoots({kAssetFolder});
    files->setWritablePath(kWebDataFolder);
    services.files = files;
    services.settings = std::make_shared<engine::SettingsStore>(files->writablePath() + "settings.txt");
    services.random = std::make_shared<engine::Random>(seed);
    services.rawRandom = std::make_shared<engine::RawRandom>(seed);
    services.audio = std::move(audio);
    engine::installServices(std::move(services));
}

// Says whether an earlier visit left settings, before the game reads or rewrites them.
void noteKeptSettings(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        engine::log("settings store: %s kept by the browser (%lld bytes)", path.c_str(),
                    static_cast<long long>(info.st_size));
    else
        engine::log("settings store: nothing kept yet, starting clean");
}

// Runs once the store has been read, so the kept settings are already in the folder. The services
// come before the host, which needs engine::files() for its path, and the host comes before
// WebRun, which holds it and launches the game.
void start() {
    const LaunchOptions defaults;
    noteKeptSettings(std::string(kWebDataFolder) + "settings.txt");
    auto audio = std::make_shared<WebAudio>();
    installWebServices(audio, defaults.seed);
    // The host is given simulated time, which advances with the ticks rather than with the wall
    // clock.
    std::shared_ptr<DesktopHostChannel> host = installDesktopHost(
        engine::files().writablePath() + kHostSettingsFile, [] { return engine::Director::instance().simulatedSeconds(); });
    setChannelLink(host->settings().channel);
    engine::log("render threads: %d", engine::RenderWorkers::shared().concurrency());
    run = std::make_unique<WebRun>(pageFrameSize(defaults.screen.width, defaults.screen.height), audio, host);
    run->launch();
    // A rate of 0 means the browser's animation frames. With false the call returns at once, so
    // start()'s locals end here while run lives on.
    emscripten_set_main_loop([] { run->frame(); }, 0, false);
}

}  // namespace
}  // namespace shell

int main() {
    // Pthreads would need cross-origin isolation headers from every server: draw on one thread.
    engine::RenderWorkers::limitSharedHelpers(0);
    engine::setLogSink(engine::makeConsoleLogSink(engine::LogLevel::Info));
    wireGame();
    // Reading the store is asynchronous, so main may return before start has run; log sink and
    // wiring must be in place by now.
    shell::openWebStore(shell::start);
    return 0;
}
