/*
 * Runs the game in a desktop window from set-up to tear-down, or hands over to the headless runner
 * when no window can be shown. runDesktop() installs the services first, because the log sink and
 * the host channel need their writable path, and then gives the window to a DesktopRun. Its loop
 * takes the waiting events, runs the steps the clock calls due, draws once for them and sleeps
 * until just before the next step. Events and steps steer the loop through the quitting_ and
 * inBackground_ flags.
 */
#include "platform/desktop/DesktopShell.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>

#include "bridge/HostChannel.h"
#include "core/AppDelegate.h"
#include "core/ChannelLink.h"
#include "engine/app/Director.h"
#include "game/GameWiring.h"
#include "engine/app/View.h"
#include "engine/render/FrameRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "platform/desktop/DesktopHostChannel.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FixedStepClock.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "platform/headless/FrameFile.h"
#include "platform/headless/GameFolders.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/headless/LevelStart.h"
#include "platform/headless/ShellLog.h"

namespace shell {
namespace {

// With the cap below, one turn of the loop advances the game by at most 5/60 of a second, about 83
// ms.
constexpr int kStepsPerSecond = 60;
// A frame slower than this many steps drops the rest instead of catching up.
constexpr int kMostCatchUpSteps = 5;
constexpr const char* kTitle = "Tumbleford";
// Beside the settings, so each data folder keeps its own host answers.
constexpr const char* kHostSettingsFile = "desktop-host.txt";

// Fills the engine's service table. It has to run before engine::files() is used for the log and
// host settings paths.
void installDesktopServices(const LaunchOptions& options, std::shared_ptr<SdlMixerAudio> mixer) {
    engine::Services services;
    auto files = std::make_shared<engine::FileUtils>();
    files->setAssetRoots(assetRoots(options.assetsDir));
    files->setWritablePath(lastingDataFolder(options.dataDir));
    services.files = files;
    // The name is appended as it stands, so the writable path has to end in its own separator.
    services.settings = std::make_shared<engine::SettingsStore>(files->writablePath() + "settings.txt");
    // Both generators start from the seed in the options, so the same seed starts them the same
    // way again.
    services.random = std::make_shared<engine::Random>(options.seed);
    services.rawRandom = std::make_shared<engine::RawRandom>(options.seed);
    services.audio = std::move(mixer);  // empty: silent audio
    engine::installServices(std::move(services));
}

// When no display server answers, SDL falls back to drivers that draw into memory: a
// window nobody sees, running until killed. Unless one was asked for by name, that is no window.
bool showsWindows(const char* videoDriver) {
    // A std::string must not be built from a null pointer, so a missing driver name becomes empty
    // text.
    const std::string driver = videoDriver ? videoDriver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

// One windowed run of the game. It owns the window outright, shares the mixer and host with
// runDesktop(), and must be destroyed while SDL is still up.
class DesktopRun {
public:
    DesktopRun(const LaunchOptions& options, std::unique_ptr<DesktopWindow> window,
               std::shared_ptr<SdlMixerAudio> mixer, std::shared_ptr<DesktopHostChannel> host)
        : options_(options),
          window_(std::move(window)),
          mixer_(std::move(mixer)),
          host_(std::move(host)),
          frame_(options.screen.width, options.screen.height),
          clock_(SDL_GetPerformanceFrequency(), kStepsPerSecond, kMostCatchUpSteps),
          application_(engine::Size{static_cast<float>(options.screen.width),
                                    static_cast<float>(options.screen.height)}) {}

    int run() {
        // Launching comes before the clock starts, so the time spent loading does not come due as
        // game steps.
        launch();
        clock_.restart(SDL_GetPerformanceCounter());
        while (!quitting_) {
            pollEvents();
            if (quitting_) break;
            // The wait is given no event to fill, so whatever arrives stays queued for
            // pollEvents() on the next turn. The 100 ms limit only bounds each sleep.
            if (inBackground_) {
                // Nothing ticks or draws in the background; wait for the window to come back.
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }
            const int steps = clock_.stepsDue(SDL_GetPerformanceCounter());
            // A step can set quitting_ when the time limit is reached; the rest of the batch is
            // then left out.
            for (int i = 0; i < steps && !quitting_; ++i) step();
            // Several steps caught up together share one drawing, since only the newest state is
            // worth showing.
            if (steps > 0) drawFrame();
            waitForNextStep();
        }
        return finish();
    }

private:
    void launch() {
        engine::Director& director = engine::Director::instance();
        const engine::Framebuffer& frame = frame_.frame();
        director.setView(std::make_unique<engine::View>(
            kTitle, engine::Size{static_cast<float>(frame.width()), static_cast<float>(frame.height())}));
        // The view has to be set by now, as the attributes being filled in belong to it.
        application_.initContextAttributes(director.getView()->contextAttributes);
        application_.applicationDidFinishLaunching();
        // Comes last, so that the jump to a level starts from a game that has finished launching.
        if (options_.level) startAtLevel(*options_.level);
    }

    void pollEvents() {
        SDL_Event event;
        // Empties the queue before the game moves on, so input waiting now reaches the coming
        // steps.
        while (SDL_PollEvent(&event)) {
            switch (input_.handle(event, *window_)) {
                case ShellCommand::Quit: quitting_ = true; break;
                case ShellCommand::Screenshot: saveScreenshot(nextScreenshotPath(engine::files().writablePath())); break;
                case ShellCommand::GrantReward: grantReward(); break;
                case ShellCommand::EnterBackground: enterBackground(); break;
                case ShellCommand::EnterForeground: enterForeground(); break;
                case ShellCommand::Redraw: window_->redraw(); break;
                case ShellCommand::None: break;
            }
        }
    }

    void step() {
        engine::Director& director = engine::Director::instance();
        director.tick();
        if (mixer_) mixer_->update();
        // The small allowance absorbs rounding: many steps of 1/60 s may add up to a hair under
        // the limit, which would otherwise cost one step more.
        if (options_.seconds && director.simulatedSeconds() + 1e-9 >= *options_.seconds) quitting_ = true;
    }

    // Only what changed since the last frame is drawn and uploaded; a still frame costs neither.
    void drawFrame() {
        // Marks the whole frame as changed, so renderFrame() and the upload cover it all.
        if (redrawWhole_) frame_.invalidate();
        const std::vector<engine::PixelRect>& changed = frame_.renderFrame();
        window_->show(frame_.frame().colour(), changed);
        drawn_ = true;
    }

    void waitForNextStep() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 next = clock_.nextStepAt();
        if (next <= now) return;
        // Division rounds down: 10.7 ms left becomes 10 and sleeps 9, while 1.9 ms becomes 1 and
        // does not sleep at all.
        const Uint64 milliseconds = (next - now) * 1000 / SDL_GetPerformanceFrequency();
        // Sleep a millisecond short and let the next turn of the loop pick the step up on time.
        if (milliseconds > 1) SDL_Delay(static_cast<Uint32>(milliseconds - 1));
    }

    void enterBackground() {
        // Minimising and hiding both lead here, so a second event for the same absence must not
        // tell the game twice.
        if (inBackground_) return;
        inBackground_ = true;
        // Touches are cancelled before the game hears of the background, so no drag is left
        // hanging while it is away.
        input_.cancelAll();
        application_.applicationDidEnterBackground();
    }

    void enterForeground() {
        // A window being shown for the first time also sends this event; without a background
        // before it, there is nothing to resume.
        if (!inBackground_) return;
        inBackground_ = false;
        application_.applicationWillEnterForeground();
        // The time spent away is not game time.
        clock_.restart(SDL_GetPerformanceCounter());
    }

    void grantReward() { host_->grantReward(); }

    bool saveScreenshot(const std::string& path) {
        // A run that ends before its first drawing has an empty frame, so one is drawn first.
        // Otherwise the picture saved is the last one drawn.
        if (!drawn_) drawFrame();
        const bool written = writeFrame(frame_.frame().colour(), path);
        if (written) engine::log("screenshot written to %s", path.c_str());
        return written;
    }

    int finish() {
        int status = 0;
        // Only a requested screenshot that cannot be written makes the exit status 1.
        if (!options_.screenshotFile.empty() && !saveScreenshot(options_.screenshotFile)) status = 1;
        if (!options_.shotsDir.empty()) engine::log("--shots is taken only by headless runs");
        return status;
    }

    // Held by reference, so the caller's options must outlive the run.
    const LaunchOptions& options_;
    std::unique_ptr<DesktopWindow> window_;
    std::shared_ptr<SdlMixerAudio> mixer_;
    std::shared_ptr<DesktopHostChannel> host_;
    engine::FrameRenderer frame_;
    FixedStepClock clock_;
    // Members are destroyed in reverse order, so the application goes before the renderer, the
    // host, the mixer and the window declared above it.
    AppDelegate application_;
    DesktopInput input_;
    bool quitting_ = false;
    bool inBackground_ = false;
    bool drawn_ = false;
    // Every frame drawn and uploaded whole, as a baseline for measuring the saving.
    const bool redrawWhole_ = std::getenv("TUMBLEFORD_REDRAW_WHOLE") != nullptr;
};

}  // namespace

int runDesktop(const LaunchOptions& options) {
    wireGame();
    // Touches arrive as finger events; mouse events made up from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("no display (%s): running headless", SDL_GetError());
        return runHeadless(options);
    }
    // SDL_Init can succeed with a driver that shows nothing, so success alone does not prove there
    // is a screen.
    if (!showsWindows(SDL_GetCurrentVideoDriver())) {
        const char* display = std::getenv("DISPLAY");
        engine::logWarning("no display to open a window on (DISPLAY=%s cannot be reached, SDL fell back to its %s "
                           "driver): running headless",
                           display ? display : "", SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return runHeadless(options);
    }
    std::string error;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(kTitle, options.screen.width, options.screen.height, error);
    if (!window) {
        engine::log("%s: running headless", error.c_str());
        SDL_Quit();
        return runHeadless(options);
    }
    std::shared_ptr<SdlMixerAudio> mixer = SdlMixerAudio::open();
    // The services and the run each take a share of the mixer; an empty pointer simply means no
    // sound.
    installDesktopServices(options, mixer);
    engine::setLogSink(makeShellLogSink(options.verbose, engine::files().writablePath()));
    // The callback asks the Director at each call, so host answers that depend on time follow game
    // seconds and stand still while the game is in the background.
    std::shared_ptr<DesktopHostChannel> host =
        installDesktopHost(engine::files().writablePath() + kHostSettingsFile,
                           [] { return engine::Director::instance().simulatedSeconds(); });
    setChannelLink(host->settings().channel);

    int status = 0;
    {
        // The inner scope destroys the run, and with it the window, before the services and SDL
        // are taken down.
        DesktopRun run(options, std::move(window), mixer, host);
        status = run.run();
    }
    // Taken down roughly in reverse: the host channel first, then the Director while the services
    // still stand, then the services. The mixer share goes before SDL_Quit(), and the log sink
    // last so that it can still take messages from these steps.
    bridge::setHostChannel(nullptr);
    engine::Director::reset();
    engine::installServices({});
    mixer.reset();
    SDL_Quit();
    engine::setLogSink(nullptr);
    return status;
}

}  // namespace shell
