#pragma once
// Runs the game: the running scene, scene changes, the fixed-step clock, pause
// and resume, and the door in from other threads.
//
// A tick runs, in order: the main-thread queue, pause/resume requests, a pending
// scene swap, actions, timers, then the fade's progress. Input is dispatched
// between ticks. Nothing reads a wall clock.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/app/MainThreadQueue.h"
#include "engine/app/View.h"
#include "engine/math/Geometry.h"

namespace engine {

class Scene;
using ScenePtr = std::shared_ptr<Scene>;

class Director {
public:
    static Director& instance();
    // Drops every scene, action, timer, listener and queued task: a fresh engine.
    static void reset();

    // --- view and design space ---
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    // The window size: the frame size before a design resolution is set, the visible design size after.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Vec2 convertToGL(Vec2 viewPoint) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes ---
    void runWithScene(const ScenePtr& scene);
    // Takes effect at the start of the next tick; the caller finishes first. A
    // second replace before then replaces the pending one.
    void replaceScene(const ScenePtr& scene);
    // Fade through black over seconds: the new scene starts when the fade begins,
    // the old one keeps ticking until it ends, and input is off meanwhile.
    void replaceSceneWithFade(double seconds, const ScenePtr& scene);
    Scene* getRunningScene() const { return running_.get(); }
    ScenePtr getRunningSceneShared() const { return running_; }
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    bool isInTransition() const { return outgoing_ != nullptr; }
    // 0..1 through the current fade; 0 when none runs.
    double fadeProgress() const;
    bool hasPendingScene() const { return pending_ != nullptr; }

    // --- clock ---
    // One fixed step; does nothing while the frame loop is stopped.
    void tick();
    std::uint64_t ticks() const { return ticks_; }
    double simulatedSeconds() const { return simulated_; }

    // The engine's own pause: ticks freeze, the scene stays, queued tasks still run.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Safe from any thread: applied at the start of the next frame.
    void requestPause() { pauseRequest_.store(kRequestPause); }
    void requestResume() { pauseRequest_.store(kRequestResume); }

    // The frame loop itself (the app in the background): no ticks, no drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    MainThreadQueue& mainThreadQueue() { return queue_; }

private:
    void swapPendingScene();
    void finishFade();
    void clearScenes();

    static constexpr int kNoRequest = 0, kRequestPause = 1, kRequestResume = 2;

    std::unique_ptr<View> view_;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;

    ScenePtr running_;
    ScenePtr outgoing_;
    ScenePtr pending_;
    double pendingFade_ = 0;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;

    std::uint64_t ticks_ = 0;
    double simulated_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    std::atomic<int> pauseRequest_{kNoRequest};
    MainThreadQueue queue_;
};

}  // namespace engine
