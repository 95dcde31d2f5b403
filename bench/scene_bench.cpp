// Frames of the game's own scenes at phone resolution (1080 x 2340) on one thread.
//
// Before the benchmarks run, the menus and every level that has a bot are played
// headless with their art; for each scene the busiest frame (most draw commands,
// once the scene has been up a second) is kept with the frame after it, as draw
// lists. Each iteration then times, alternately so all three see the same machine:
//   today_ms    the busiest frame drawn whole by the one-shot renderer (the baseline);
//   full_ms     the same frame drawn whole by the frame renderer;
//   animated_ms the frame renderer going from that frame to the next, redrawing what changed;
// and reports redrawn_share (the animated frame's share of the pixels), the ratios
// of full and animated to today, and commands (the frame's draw list length).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/AppDelegate.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "engine/app/Director.h"
#include "engine/render/DrawList.h"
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

struct CapturedScene {
    engine::DrawList busiest;
    engine::DrawList next;
    std::optional<engine::Color4B> busiestVeil;
    std::optional<engine::Color4B> nextVeil;
    float scale = 1;
    std::size_t commands = 0;
};

class SceneCapture {
public:
    void afterTick() {
        engine::DrawList list;
        std::optional<engine::Color4B> veil = engine::SceneRenderer::buildFrameList(list);
        const std::string scene = testkit::runningSceneName();
        if (scene != scene_) {
            scene_ = scene;
            enteredAt_ = engine::Director::instance().simulatedSeconds();
        }
        if (wantNext_) {
            CapturedScene& captured = scenes_[wantNext_->scene];
            captured = std::move(wantNext_->frame);
            captured.next = list;
            captured.nextVeil = veil;
            wantNext_.reset();
        }
        const bool settled = engine::Director::instance().simulatedSeconds() - enteredAt_ >= kSettleSeconds;
        const std::size_t commands = list.commands().size();
        auto known = scenes_.find(scene);
        if (settled && !veil && (known == scenes_.end() || commands > known->second.commands)) {
            CapturedScene frame;
            frame.busiest = std::move(list);
            frame.busiestVeil = veil;
            frame.scale = engine::SceneRenderer::frameScale();
            frame.commands = commands;
            wantNext_ = Pending{scene, std::move(frame)};
        }
    }
    std::map<std::string, CapturedScene>& scenes() { return scenes_; }

private:
    struct Pending {
        std::string scene;
        CapturedScene frame;
    };
    std::map<std::string, CapturedScene> scenes_;
    std::optional<Pending> wantNext_;
    std::string scene_;
    double enteredAt_ = 0;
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
    return std::move(capture.scenes());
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
    // Whatever the frame renderer keeps (prepared art) is made before timing.
    whole.render(scene->busiest, scene->scale, scene->busiestVeil);
    animated.render(scene->next, scene->scale, scene->nextVeil);
    animated.render(scene->busiest, scene->scale, scene->busiestVeil);

    double todaySeconds = 0, wholeSeconds = 0, animatedSeconds = 0, share = 0;
    long animatedFrames = 0;
    bool forward = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        today.clear({0, 0, 0, 255});
        engine::SceneRenderer::playInBands(scene->busiest, today, scene->scale, 1);
        benchmark::ClobberMemory();
        todaySeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        whole.invalidate();
        whole.render(scene->busiest, scene->scale, scene->busiestVeil);
        benchmark::ClobberMemory();
        wholeSeconds += secondsSince(start);

        // Back and forth between the two frames: every step is a one-frame change.
        start = std::chrono::steady_clock::now();
        if (forward)
            animated.render(scene->next, scene->scale, scene->nextVeil);
        else
            animated.render(scene->busiest, scene->scale, scene->busiestVeil);
        benchmark::ClobberMemory();
        animatedSeconds += secondsSince(start);
        share += animated.redrawnShare();
        ++animatedFrames;
        forward = !forward;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["today_ms"] = todaySeconds * 1000 / frames;
    state.counters["full_ms"] = wholeSeconds * 1000 / frames;
    state.counters["animated_ms"] = animatedSeconds * 1000 / frames;
    state.counters["full_vs_today"] = wholeSeconds / todaySeconds;
    state.counters["animated_vs_today"] = animatedSeconds / todaySeconds;
    state.counters["redrawn_share"] = share / static_cast<double>(animatedFrames);
    state.counters["commands"] = static_cast<double>(scene->commands);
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
