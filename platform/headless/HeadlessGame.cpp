#include "platform/headless/HeadlessGame.h"

#include <iostream>
#include <memory>
#include <optional>

#include "core/AppDelegate.h"
#include "engine/services/Log.h"
#include "game/GameWiring.h"
#include "engine/services/RecordingLogSink.h"
#include "platform/headless/AutoplayRun.h"
#include "platform/headless/EchoLogSink.h"
#include "platform/headless/FrameFile.h"
#include "platform/headless/LevelStart.h"
#include "platform/headless/SceneShots.h"
#include "testkit/Harness.h"

namespace shell {
namespace {

// Without --seconds or --autoplay a headless run would never end.
constexpr double kDefaultSeconds = 10.0;

testkit::BootOptions bootOptions(const LaunchOptions& options) {
    testkit::BootOptions boot;
    boot.screenWidth = options.screen.width;
    boot.screenHeight = options.screen.height;
    boot.seed = options.seed;
    boot.dataDir = options.dataDir;  // empty: a fresh folder, gone after the run
    if (!options.assetsDir.empty()) boot.assetRoots.push_back(options.assetsDir);
    // Decoding the art costs time; without a picture to draw, its sizes are enough.
    boot.loadPixels = !options.screenshotFile.empty() || !options.shotsDir.empty();
    const engine::Size screen{static_cast<float>(options.screen.width), static_cast<float>(options.screen.height)};
    boot.makeApplication = [screen] {
        wireGame();
        return std::make_unique<AppDelegate>(screen);
    };
    return boot;
}

// The test kit records the log for the bots; show it too, from the first line of start-up.
void showLog(testkit::Harness& game) {
    const auto shown = engine::makeConsoleLogSink();
    for (const auto& entry : game.log().entries()) shown->write(entry.tag, entry.line);
    auto kept = engine::logSink();
    engine::setLogSink(std::make_shared<EchoLogSink>(kept, shown));
}

}  // namespace

int runHeadless(const LaunchOptions& options) {
    testkit::Harness game(bootOptions(options));
    showLog(game);

    std::optional<SceneShots> shots;
    if (!options.shotsDir.empty()) shots.emplace(options.shotsDir);

    if (options.level) {
        startAtLevel(*options.level);
        game.tick();
    }

    int status = 0;
    if (options.autoplay) {
        std::unique_ptr<Autoplay> bots = makeLevelBots();
        game.stopAt(options.seconds);
        status = runAutoplay(*bots, game, options.levels, std::cout);
    } else {
        if (!options.seconds) engine::log("headless run without --seconds: stopping after %.0f s", kDefaultSeconds);
        game.advance(options.seconds.value_or(kDefaultSeconds));
    }

    game.stopAt(std::nullopt);
    if (!options.screenshotFile.empty()) {
        if (writeCurrentFrame(options.screenshotFile))
            engine::log("screenshot written to %s", options.screenshotFile.c_str());
        else
            status = 1;
    }
    if (shots) {
        shots.reset();
        std::cout << "screenshots of the scenes reached are in " << options.shotsDir << std::endl;
    }
    return status;
}

}  // namespace shell
