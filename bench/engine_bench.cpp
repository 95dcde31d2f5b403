// Engine core speed: action stepping, touch dispatch and scene construction.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/actions/ActionStepper.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {
// Drives the engine's process-wide singletons by hand, in place of an application loop, and times
// them. Each benchmark starts from freshScene(), which resets the director and empties the texture
// cache, and finishes with another director reset so that the next one starts anew. The replaced
// global operator new adds to this counter, and the action benchmark reads it before and after its
// timed loop to report allocations per tick. Since the singletons are shared, the benchmarks must
// run one after another, not on parallel threads.
std::atomic<long> allocations{0};
}

// Counting replacement of the global allocator; the pairing is correct, but GCC
// cannot see that malloc stands behind both sides.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough, as the counter is only a tally and guards no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory here, so an empty
    // request asks for one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace actions = engine::actions;

namespace {

engine::ScenePtr freshScene() {
    engine::Director::reset();
    engine::TextureCache::instance().clear();
    engine::TextureCache::instance().setLoadPixels(false);
    engine::Director::instance().setView(std::make_unique<engine::View>("bench", engine::Size{768, 1300}));
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    return scene;
}

int kNodes = std::getenv("BENCH_NODES") ? std::atoi(std::getenv("BENCH_NODES")) : 10000;

// Each node runs a sequence of move, scale and fade (long enough never to end
// during the run): one action step per node per tick.
void BM_ActionStep(benchmark::State& state) {
    auto scene = freshScene();
    for (int i = 0; i < kNodes; ++i) {
        auto node = engine::Node::create();
        scene->addChild(node);
        // The first move alone lasts 1e6 seconds, or 60 million ticks of 1/60, so the scale and
        // the fade wait behind it throughout.
        node->runAction(actions::sequence(
            {actions::moveBy(1e6, {10, 5}), actions::scaleTo(1e6, 1.5f), actions::fadeTo(1e6, 40)}));
    }
    auto& stepper = engine::ActionStepper::instance();
    // Ten untimed ticks let the actions get started, so that first-tick setup stays out of both
    // the timing and the allocation count.
    for (int warm = 0; warm < 10; ++warm) stepper.tick(1.0 / 60);
    long allocationsBefore = allocations.load();
    long ticks = 0;
    for (auto _ : state) {
        stepper.tick(1.0 / 60);
        ++ticks;
    }
    // Taken before the counters and vectors below are filled, since those allocate too.
    long allocated = allocations.load() - allocationsBefore;
    // The rate is steps per second and the inversion makes it seconds per step: 100 ticks of
    // 10,000 nodes in 0.5 s give 5e-7, which is 500 ns.
    state.counters["ns_per_action_step"] =
        benchmark::Counter(static_cast<double>(ticks) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] = ticks ? static_cast<double>(allocated) / static_cast<double>(ticks) : 0;

    // Baseline, same run: a plain loop interpolating one float per node.
    std::vector<float> from(kNodes, 1.0f), to(kNodes, 2.0f), out(kNodes);
    double t = 0;
    auto start = std::chrono::steady_clock::now();
    const int baselineTicks = 2000;
    for (int tick = 0; tick < baselineTicks; ++tick) {
        t += 1.0 / 60;
        // Keeps only the fraction, so progress runs from 0 up to 1 and starts over: t = 2.25 gives
        // 0.25.
        float progress = static_cast<float>(t - static_cast<long>(t));
        for (int i = 0; i < kNodes; ++i) out[i] = from[i] + (to[i] - from[i]) * progress;
        // Without these two calls the compiler could drop the loop, as nothing reads the results.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["baseline_ns_per_float"] = seconds * 1e9 / (static_cast<double>(baselineTicks) * kNodes);
    engine::Director::reset();
}
BENCHMARK(BM_ActionStep)->Unit(benchmark::kMillisecond);

// One touch through a tree of 2,000 nodes, 50 of them listening.
void BM_TouchDispatch(benchmark::State& state) {
    auto scene = freshScene();
    std::vector<engine::Node*> parents{scene.get()};
    std::vector<std::shared_ptr<engine::TouchListener>> listeners;
    for (int i = 0; i < 2000; ++i) {
        auto node = engine::Node::create();
        // At step i the list holds i + 1 entries, so the index is i itself and each node hangs
        // under the one added just before it: a single chain 2,000 deep.
        parents[static_cast<std::size_t>(i) % parents.size()]->addChild(node, i % 7 - 3);
        parents.push_back(node.get());
        if (i % 40 == 0) {
            auto listener = engine::TouchListener::create();
            // Refuses every touch, so no listener claims it ahead of the others.
            listener->onTouchBegan = [](engine::Touch&) { return false; };
            engine::EventDispatcher::instance().addListener(listener, node.get());
            listeners.push_back(listener);
        }
    }
    auto& input = engine::EventDispatcher::instance();
    for (auto _ : state) {
        input.touchBegan(1, {100, 100});
        input.touchEnded(1, {100, 100});
    }
    engine::Director::reset();
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

// A layer of 500 sprites built and run for its first tick.
void BM_SceneConstruction(benchmark::State& state) {
    freshScene();
    // Must follow freshScene(), which clears the cache. With pixel loading off, the sprites take
    // their size from this entry.
    engine::TextureCache::instance().registerSize("bench_sprite.png", {64, 64});
    for (auto _ : state) {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < 500; ++i) {
            auto sprite = engine::Sprite::create("bench_sprite.png");
            // Twenty columns by 25 rows: the last sprite, i = 499, lands at (722, 1200), inside
            // the 768 x 1300 view.
            sprite->setPosition(static_cast<float>(i % 20) * 38, static_cast<float>(i / 20) * 50);
            // The z values cycle through 0, 1 and 2, so the children don't arrive already sorted.
            layer->addChild(sprite, i % 3);
        }
        engine::Director::instance().replaceScene(scene);
        engine::Director::instance().tick();
    }
    engine::Director::reset();
}
BENCHMARK(BM_SceneConstruction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
