/*
 * Runs the game without a window, from launch options to a process exit status. runHeadless hands
 * over to the monkey run if a seed was given; otherwise it checks the output paths, boots a
 * Harness, attaches the log, optionally jumps to a level, and then lets either the bots or plain
 * simulated time drive the game. Pictures are finished last, from the same harness. The status is
 * 2 for an unusable output path, 1 for a failed run or picture, and 0 otherwise.
 */
#include "platform/headless/HeadlessGame.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <memory>
#include <optional>

#include "core/AppDelegate.h"
#include "engine/services/Log.h"
#include "game/GameWiring.h"
#include "engine/services/RecordingLogSink.h"
#include "platform/headless/AutoplayRun.h"
#include "platform/headless/FrameFile.h"
#include "platform/headless/GameFolders.h"
#include "platform/headless/LevelStart.h"
#include "platform/headless/SceneShots.h"
#include "platform/headless/ShellLog.h"
#include "testkit/Harness.h"
#include "testkit/monkey/Monkey.h"

namespace shell {
namespace {

// Without --seconds or --autoplay a headless run would never end.
constexpr double kDefaultSeconds = 10.0;

// A folder the run must write into: made if missing; false (and a line saying why) when it cannot be.
bool writableFolder(const std::string& folder, const char* option) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test catches a path that exists without being a folder, in case creation reported
    // no error for it; error is then empty and the message falls back to its own words.
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    std::cerr << "tumbleford: " << option << " " << folder << ": cannot be used as a folder ("
              << (error ? error.message() : "it is not a folder") << ")" << std::endl;
    return false;
}

testkit::BootOptions bootOptions(const LaunchOptions& options) {
    testkit::BootOptions boot;
    boot.screenWidth = options.screen.width;
    boot.screenHeight = options.screen.height;
    boot.seed = options.seed;
    boot.dataDir = options.dataDir;  // empty: a fresh folder, gone after the run
    if (const auto folder = userAssetFolder(options.assetsDir)) boot.assetRoots.push_back(*folder);
    // Decoding the art costs time; without a picture to draw, its sizes are enough.
    boot.loadPixels = !options.screenshotFile.empty() || !options.shotsDir.empty();
    const engine::Size screen{static_cast<float>(options.screen.width), static_cast<float>(options.screen.height)};
    // The size is captured by value because the harness is built from these options after this
    // function has returned, when the local is gone. wireGame runs before the delegate is
    // constructed.
    boot.makeApplication = [screen] {
        wireGame();
        return std::make_unique<AppDelegate>(screen);
    };
    return boot;
}

// The test kit records the log for the bots; show it too, from the first line of start-up.
void showLog(testkit::Harness& game, bool verbose) {
    const auto shown = makeShellLogSink(verbose, game.dataDir());
    // Lines recorded while the harness booted are replayed before the combined sink is installed,
    // so they appear first and none is printed twice.
    for (const auto& entry : game.log().entries()) shown->write(entry.level, entry.tag, entry.line);
    // The sink already in place stays part of the new one, so the record that bots read keeps
    // growing.
    auto kept = engine::logSink();
    engine::setLogSink(engine::makeTeeLogSink({kept, shown}));
}

}  // namespace

static int runMonkeyFromCommandLine(const LaunchOptions& options) {
    testkit::MonkeyOptions monkey;
    // Read without a check: the caller comes here only when a seed is present.
    monkey.seed = *options.monkeySeed;
    monkey.events = options.monkeyEvents;
    monkey.level = options.level;
    const testkit::MonkeyResult result = testkit::runMonkey(monkey);
    std::cout << "monkey seed " << monkey.seed << ": " << result.eventsRun << " events, " << result.sceneChanges
              << " scene changes, " << result.simulatedSeconds << " s of game time, scenes:";
    for (const auto& scene : result.scenesSeen) std::cout << " " << scene;
    std::cout << std::endl;
    if (result.passed) return 0;
    std::cout << result.failure << std::flush;
    return 1;
}

int runHeadless(const LaunchOptions& options) {
    // A monkey run uses only the seed, event count and level; the folder, picture and time options
    // have no effect on it.
    if (options.monkeySeed) return runMonkeyFromCommandLine(options);
    // Found out before the game starts, not after a whole run that could keep nothing.
    if (!options.dataDir.empty() && !writableFolder(options.dataDir, "--data")) return 2;
    if (!options.shotsDir.empty() && !writableFolder(options.shotsDir, "--shots")) return 2;
    if (!options.screenshotFile.empty()) {
        if (const std::string problem = frameTargetProblem(options.screenshotFile); !problem.empty()) {
            std::cerr << "tumbleford: --screenshot " << options.screenshotFile << ": cannot be written (" << problem
                      << ")" << std::endl;
            return 2;
        }
    }

    testkit::Harness game(bootOptions(options));
    showLog(game, options.verbose);

    // Set up before the level jump and the first tick, so it already exists when they bring up
    // scenes; it stays empty without a shots folder.
    std::optional<SceneShots> shots;
    if (!options.shotsDir.empty()) shots.emplace(options.shotsDir);

    if (options.level) {
        startAtLevel(*options.level);
        // One frame passes before the bots take over, as playLevel begins by looking at which
        // scene is running.
        game.tick();
    }

    int status = 0;
    if (options.autoplay) {
        std::unique_ptr<Autoplay> bots = makeLevelBots();
        // Without --seconds this sets no limit. With it, runAutoplay treats reaching the limit as
        // a normal end, so a run stopped at 30 s in the middle of a level still gives status 0.
        game.stopAt(options.seconds);
        status = runAutoplay(*bots, game, options.levels, std::cout);
    } else {
        if (!options.seconds) engine::log("headless run without --seconds: stopping after %.0f s", kDefaultSeconds);
        game.advance(options.seconds.value_or(kDefaultSeconds));
    }

    // The limit is lifted before the pictures are made, because TimeLimitReached is caught only
    // inside runAutoplay and would otherwise have no handler here.
    game.stopAt(std::nullopt);
    if (!options.screenshotFile.empty()) {
        if (writeCurrentFrame(options.screenshotFile))
            engine::log("screenshot written to %s", options.screenshotFile.c_str());
        else
            status = 1;
    }
    // Scene shots are finished even if the screenshot failed; a failure here can only raise the
    // status to 1, never clear an earlier one.
    if (shots) {
        const int failed = shots->finish();
        if (failed > 0) {
            engine::logWarning("%d scene shots could not be written into %s", failed, options.shotsDir.c_str());
            status = 1;
        } else {
            std::cout << "screenshots of the scenes reached are in " << options.shotsDir << std::endl;
        }
    }
    return status;
}

}  // namespace shell
