// The whole game, headless: level 1 played by its bot from the first scene to the
// loading screen, as fast as the processor allows. Reports simulated seconds per
// wall-clock second and the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "core/AppDelegate.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "game/GameWiring.h"
#include "testkit/Harness.h"
#include "testkit/bots/LevelBots.h"

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

testkit::BootOptions phoneBoot() {
    testkit::BootOptions boot;
    boot.screenWidth = 1080;
    boot.screenHeight = 2340;
    // No picture is asked for: the sizes from the manifest are enough, as in the shell.
    boot.loadPixels = false;
    const engine::Size screen{1080, 2340};
    boot.makeApplication = [screen] {
        wireGame();
        return std::make_unique<AppDelegate>(screen);
    };
    return boot;
}

void BM_AutoplayLevel1(benchmark::State& state) {
    const auto bot = testkit::levelBot(1);
    if (!bot) {
        state.SkipWithError("no bot for level 1");
        return;
    }
    double simulated = 0;
    double wall = 0;
    for (auto _ : state) {
        resetGlobalsForNewRun();
        testkit::Harness game(phoneBoot());
        // As the level list starts a level; the swap happens on the next tick.
        WhichLevel = 1;
        RedirectView(1);
        game.tick();

        testkit::BotContext context(game);
        const double simulatedStart = game.seconds();
        const auto wallStart = std::chrono::steady_clock::now();
        try {
            (*bot)(context);
        } catch (const testkit::BotFailure& failure) {
            state.SkipWithError(failure.message.c_str());
            return;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - wallStart;
        state.SetIterationTime(elapsed.count());
        simulated += game.seconds() - simulatedStart;
        wall += elapsed.count();
    }
    state.counters["sim_speedup"] = wall > 0 ? simulated / wall : 0;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_AutoplayLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
