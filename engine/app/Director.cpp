/*
 * Owns the scenes and advances the game by one fixed interval per tick. Replacing a scene only
 * records a request; the next unpaused tick carries it out before actions and then timers run.
 * During a fade the old scene sits in outgoing_, still entered, and input stays off until the fade
 * finishes.
 */
#include "engine/app/Director.h"

#include "engine/actions/ActionStepper.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/timers/TimerWheel.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

void Director::reset() {
    Director& director = instance();
    // Scenes go first, so their exit and clean-up calls run before the actions, timers and event
    // dispatcher are cleared.
    director.clearScenes();
    director.queue_.drain();
    ActionStepper::instance().clear();
    TimerWheel::instance().clear();
    EventDispatcher::instance().clear();
    director.view_.reset();
    director.interval_ = 1.0 / 60.0;
    director.ticks_ = 0;
    director.simulated_ = 0;
    director.paused_ = false;
    director.animating_ = true;
    director.pauseRequest_.store(kNoRequest);
}

void Director::clearScenes() {
    for (ScenePtr* slot : {&outgoing_, &running_, &pending_}) {
        if (!*slot) continue;
        // The local reference keeps the scene alive through its call-backs while the slot already
        // reads empty.
        ScenePtr scene = std::move(*slot);
        slot->reset();
        // A pending scene that was not entered gets clean-up without an exit.
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
}

Size Director::getWinSize() const {
    if (!view_) return {};
    return view_->getVisibleSize();
}

Vec2 Director::convertToGL(Vec2 viewPoint) const { return view_ ? view_->convertToGL(viewPoint) : viewPoint; }

void Director::runWithScene(const ScenePtr& scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    // The first scene is entered at once, without waiting for a tick.
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(const ScenePtr& scene) { replaceSceneWithFade(0, scene); }

void Director::replaceSceneWithFade(double seconds, const ScenePtr& scene) {
    if (!scene) return;
    // A newer request wins, and the scene it displaces is cleaned up. Asking for the same scene
    // again just updates the fade time.
    if (pending_ && pending_ != scene) pending_->cleanup();
    pending_ = scene;
    pendingFade_ = seconds;
}

double Director::fadeProgress() const {
    if (!outgoing_ || fadeDuration_ <= 0) return 0;
    return std::min(1.0, fadeElapsed_ / fadeDuration_);
}

void Director::finishFade() {
    if (!outgoing_) return;
    ScenePtr old = std::move(outgoing_);
    outgoing_.reset();
    old->onExit();
    old->cleanup();
    EventDispatcher::instance().setEnabled(true);
}

void Director::swapPendingScene() {
    if (!pending_) return;
    // Emptied before any scene call-back, so a replacement requested from onEnter waits for the
    // next tick.
    ScenePtr incoming = std::move(pending_);
    pending_.reset();
    // There is one outgoing_ slot, so a fade still under way must end before the slot is reused.
    finishFade();
    if (running_ == incoming) return;
    ScenePtr old = std::move(running_);
    running_ = incoming;
    if (pendingFade_ > 0 && old) {
        outgoing_ = std::move(old);
        fadeDuration_ = pendingFade_;
        fadeElapsed_ = 0;
        EventDispatcher::instance().setEnabled(false);
    } else if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
}

void Director::tick() {
    if (!animating_) return;
    // Drained ahead of the pause check, so the queue is emptied while paused too.
    queue_.drain();
    // Takes and clears the request in one step, so one stored at the same moment is not lost.
    int request = pauseRequest_.exchange(kNoRequest);
    if (request == kRequestPause) paused_ = true;
    if (request == kRequestResume) paused_ = false;
    if (paused_) return;

    swapPendingScene();
    ActionStepper::instance().tick(interval_);
    TimerWheel::instance().tick(interval_);
    if (outgoing_) {
        fadeElapsed_ += interval_;
        // The tolerance absorbs rounding in the sum: at 1/60 a fade of 0.5 seconds ends on its
        // 30th tick, counting the one that swapped the scenes.
        if (fadeElapsed_ + 1e-9 >= fadeDuration_) finishFade();
    }
    ++ticks_;
    simulated_ += interval_;
}

}  // namespace engine
