// Frames of the game's own scenes at phone resolution (1080 x 2340) on one thread.
//
// Before the benchmarks run, the menus and every level that has a bot are played
// headless with their art. For each scene (once it has been up a second) two things
// are kept as draw lists: its busiest frame (most draw commands), and a typical
// change, the pair of consecutive frames whose change covers the median share of
// the screen among a sample of its changing frames. Each iteration then times,
// one after the other so all three see the same machine:
//   today_ms    the busiest frame drawn whole by the one-shot renderer (the baseline);
//   full_ms     the same frame drawn whole by the frame renderer (resampled art kept);
//   animated_ms the frame renderer drawing the typical change's second frame over its first;
// and reports redrawn_share (the animated frame's share of the pixels), the ratios
// of full and animated to today, commands (the busiest list's length) and the
// resampled copies the frame renderer keeps for the busiest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "engine/app/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "game/GameWiring.h"
#include "testkit/Harness.h"
#include "testkit/SceneName.h"
#include "testkit/bots/BotContext.h"
#include "testkit/bots/LevelBots.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr int kLevels = 10;
// A scene's first second is its entrance (fades, slides), not its busiest moment.
constexpr double kSettleSeconds = 1.0;

struct Frame {
    engine::DrawList list;
    std::optional<engine::Color4B> veil;
};

struct CapturedScene {
    // The busiest frame, and a typical change: the pair of frames whose change
    // covers the median share of the screen among the changing frames sampled.
    Frame busiest;
    Frame before;
    Frame after;
    float scale = 1;
    std::size_t commands = 0;
    double typicalShare = 0;
};

class SceneCapture {
public:
    void afterTick() {
        Frame frame;
        frame.veil = engine::SceneRenderer::buildFrameList(frame.list);
        const std::string scene = testkit::runningSceneName();
        engine::Director& director = engine::Director::instance();
        if (scene != scene_) {
            scene_ = scene;
            enteredAt_ = director.simulatedSeconds();
            last_.reset();
        }
        const bool settled = director.simulatedSeconds() - enteredAt_ >= kSettleSeconds;
        if (!settled || frame.veil) {
            last_.reset();
            return;
        }
        Captured& captured = scenes_[scene];
        const std::size_t commands = frame.list.commands().size();
        if (commands > captured.busiestCommands) {
            captured.busiestCommands = commands;
            captured.busiest = frame;
            captured.scale = engine::SceneRenderer::frameScale();
        }
        // The share of the screen this frame changes, as the frame renderer would find it.
        engine::DrawPlan plan(frame.list, kWidth, kHeight, engine::SceneRenderer::frameScale());
        std::vector<engine::PixelRect> damage = captured.damage.update(plan);
        if (last_ && !damage.empty()) {
            long pixels = 0;
            for (const engine::PixelRect& rect : damage) pixels += static_cast<long>(rect.width) * rect.height;
            const double share = std::min(1.0, static_cast<double>(pixels) / (static_cast<double>(kWidth) * kHeight));
            // A uniform sample of the changing frames, kept small.
            ++captured.changes;
            if (captured.samples.size() < kSamples) {
                captured.samples.push_back({share, *last_, frame});
            } else if (std::uint32_t pick = random_() % captured.changes; pick < kSamples) {
                captured.samples[pick] = {share, *last_, frame};
            }
        }
        last_ = std::move(frame);
    }

    std::map<std::string, CapturedScene> results() {
        std::map<std::string, CapturedScene> out;
        for (auto& [name, captured] : scenes_) {
            if (captured.samples.empty()) continue;
            std::sort(captured.samples.begin(), captured.samples.end(),
                      [](const Sample& a, const Sample& b) { return a.share < b.share; });
            Sample& median = captured.samples[captured.samples.size() / 2];
            CapturedScene& scene = out[name];
            scene.busiest = std::move(captured.busiest);
            scene.before = std::move(median.before);
            scene.after = std::move(median.after);
            scene.scale = captured.scale;
            scene.commands = captured.busiestCommands;
            scene.typicalShare = median.share;
        }
        return out;
    }

private:
    static constexpr std::size_t kSamples = 15;
    struct Sample {
        double share;
        Frame before;
        Frame after;
    };
    struct Captured {
        Frame busiest;
        std::size_t busiestCommands = 0;
        float scale = 1;
        engine::FrameDamage damage;
        std::vector<Sample> samples;
        std::uint32_t changes = 0;
    };
    std::map<std::string, Captured> scenes_;
    std::optional<Frame> last_;
    std::string scene_;
    double enteredAt_ = 0;
    std::mt19937 random_{23};
};

testkit::BootOptions phoneBoot() {
    testkit::BootOptions boot;
    boot.screenWidth = kWidth;
    boot.screenHeight = kHeight;
    boot.loadPixels = true;
    const engine::Size screen{kWidth, kHeight};
    boot.makeApplication = [screen] {
        wireGame();
        return std::make_unique<AppDelegate>(screen);
    };
    return boot;
}

std::map<std::string, CapturedScene> captureScenes() {
    resetGlobalsForNewRun();
    SceneCapture capture;
    testkit::Harness game(phoneBoot());
    game.afterEachTick([&] { capture.afterTick(); });
    testkit::BotContext bot(game);
    try {
        testkit::playMenusToFirstLevel(bot);
        // A few seconds of the home screen's own animation were seen on the way.
    } catch (const testkit::BotFailure& failure) {
        std::fprintf(stderr, "menus: %s\n", failure.message.c_str());
    }
    for (int level = 1; level <= kLevels; ++level) {
        if (!testkit::levelBot(level)) continue;
        WhichLevel = level;
        RedirectView(level);
        game.tick();
        const testkit::LevelBotRun run = testkit::playLevelBot(game, level);
        if (!run.finished()) std::fprintf(stderr, "level %d: %s\n", level, run.failure.c_str());
    }
    game.afterEachTick(nullptr);
    return capture.results();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void sceneFrames(benchmark::State& state, const CapturedScene* scene) {
    engine::Framebuffer today(kWidth, kHeight);
    engine::FrameRenderer whole(kWidth, kHeight);
    engine::FrameRenderer animated(kWidth, kHeight);
    whole.setSingleThread(true);
    animated.setSingleThread(true);
    const Frame& busiest = scene->busiest;
    // What the frame renderer keeps (resampled art) is made before timing, as a
    // scene that has been up a moment has it.
    whole.render(busiest.list, scene->scale, busiest.veil);
    for (int warm = 0; warm < 3; ++warm) {
        animated.render(scene->before.list, scene->scale, scene->before.veil);
        animated.render(scene->after.list, scene->scale, scene->after.veil);
    }

    double todaySeconds = 0, wholeSeconds = 0, animatedSeconds = 0, share = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        today.clear({0, 0, 0, 255});
        engine::SceneRenderer::playInBands(busiest.list, today, scene->scale, 1);
        benchmark::ClobberMemory();
        todaySeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        whole.invalidate();
        whole.render(busiest.list, scene->scale, busiest.veil);
        benchmark::ClobberMemory();
        wholeSeconds += secondsSince(start);

        // The typical change, from its first frame to its second: reset untimed.
        animated.render(scene->before.list, scene->scale, scene->before.veil);
        start = std::chrono::steady_clock::now();
        animated.render(scene->after.list, scene->scale, scene->after.veil);
        benchmark::ClobberMemory();
        animatedSeconds += secondsSince(start);
        share += animated.redrawnShare();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["today_ms"] = todaySeconds * 1000 / frames;
    state.counters["full_ms"] = wholeSeconds * 1000 / frames;
    state.counters["animated_ms"] = animatedSeconds * 1000 / frames;
    state.counters["full_vs_today"] = wholeSeconds / todaySeconds;
    state.counters["animated_vs_today"] = animatedSeconds / todaySeconds;
    state.counters["redrawn_share"] = share / frames;
    state.counters["commands"] = static_cast<double>(scene->commands);
    state.counters["scaled_copies"] = static_cast<double>(whole.scaledArt().entries());
    state.counters["scaled_mb"] = static_cast<double>(whole.scaledArt().bytes()) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    static const std::map<std::string, CapturedScene> scenes = captureScenes();
    for (const auto& [name, scene] : scenes) {
        benchmark::RegisterBenchmark(("BM_SceneFrame/" + name).c_str(), sceneFrames, &scene)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
