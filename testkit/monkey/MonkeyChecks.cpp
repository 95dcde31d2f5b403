/*
 * Watches the running game from outside and throws MonkeyBreach at the first broken rule. The
 * constructor takes a baseline of level flags, settings text and audio call count; beforeEvent and
 * afterEvent then bracket one event, comparing the engine's state with what was remembered. The
 * scene check comes before the lock check, because it renews the scene name and lock start that
 * the lock check uses. Audio calls are read through one shared cursor, and the touch-started loops
 * gathered that way are judged in atRest.
 */
#include "testkit/monkey/MonkeyChecks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_set>

#include "core/activity/ActivityLayer.h"
#include "engine/actions/ActionStepper.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/SettingsStore.h"
#include "engine/timers/TimerWheel.h"
#include "testkit/SceneName.h"

namespace testkit {
namespace {

// Longer than any scene's own lock (the slowest, the splash's bar, runs on its own
// clock and locks nothing): a lock past this strands the child.
constexpr double kLongestLockSeconds = 60;
// Levels index levelFlags_ directly, 1 to 10 with slot 0 unused, so raising this needs a larger
// array in the header.
constexpr int kLastLevel = 10;

// Adds the node itself and then its whole subtree; the node must not be null.
void collect(const engine::Node* node, std::unordered_set<const engine::Node*>& into) {
    into.insert(node);
    for (const auto& child : node->getChildren()) collect(child.get(), into);
}

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, which
// is then the baseline when no settings file exists at the start.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string flagKey(int level) { return "WatchAdLevel" + std::to_string(level); }

// Text beyond 511 characters is cut off. The arguments go through C varargs, so strings must be
// passed as c_str().
template <typename... Args>
[[noreturn]] void breach(const char* format, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    throw MonkeyBreach{line};
}

}  // namespace

EngineHoldings countEngineHoldings() {
    EngineHoldings holdings;
    std::unordered_set<const engine::Node*> inScene;
    auto& director = engine::Director::instance();
    // During a transition two scenes are alive, and the nodes of both count as in a scene; either
    // pointer may be null.
    for (const engine::Scene* scene : {director.getRunningScene(), director.getOutgoingScene()})
        if (scene) collect(scene, inScene);
    holdings.liveNodes = engine::Node::liveCount();
    holdings.sceneNodes = inScene.size();
    holdings.actionNodes = engine::ActionStepper::instance().trackedNodeCount();
    holdings.timerNodes = engine::TimerWheel::instance().trackedNodeCount();
    const auto listenerNodes = engine::EventDispatcher::instance().listenerNodes();
    holdings.listeners = listenerNodes.size();
    // Only the pointers are compared; the listener nodes are not dereferenced here.
    for (const engine::Node* node : listenerNodes)
        if (!inScene.contains(node)) ++holdings.listenersOutsideScene;
    return holdings;
}

MonkeyChecks::MonkeyChecks(Harness& game) : game_(game) {
    for (int level = 1; level <= kLastLevel; ++level) levelFlags_[level] = game_.settings().getBool(flagKey(level));
    settingsText_ = readWhole(game_.settings().filePath());
    // Starting the cursor at the present count keeps sounds played during boot from being blamed
    // on a touch.
    audioSeen_ = game_.audio().calls().size();
}

void MonkeyChecks::beforeEvent(bool fingerWillTouch) {
    // Sounds since the last event are taken in under the old flag first. With the two lines
    // swapped, a loop the scene started by itself between events would count as started by this
    // touch.
    noteLoopsStartedByTouch();
    touching_ = fingerWillTouch;
}

void MonkeyChecks::afterEvent(double secondsBefore) {
    // The event's own sounds must be read while touching_ still tells whether a finger was down.
    noteLoopsStartedByTouch();
    touching_ = false;
    checkClock(secondsBefore);
    checkSceneChange();
    checkLocks();
    checkSettings();
}

void MonkeyChecks::noteLoopsStartedByTouch() {
    const auto& calls = game_.audio().calls();
    // The cursor survives between calls, so the recorded list may only grow during a run; after a
    // clear, new calls would be skipped until the list had caught up.
    for (; audioSeen_ < calls.size(); ++audioSeen_) {
        const auto& call = calls[audioSeen_];
        if (touching_ && call.kind == engine::RecordingAudio::CallKind::PlayEffect && call.loop && call.id != 0)
            touchLoops_[call.id] = call.file;
    }
}

void MonkeyChecks::checkClock(double secondsBefore) {
    // Equal times fail too: an event that begins and ends at 12.5 s means the clock stood still.
    if (game_.seconds() <= secondsBefore)
        breach("simulated time stopped at %.3f s (paused: %s, frame loop running: %s)", game_.seconds(),
               engine::Director::instance().isPaused() ? "yes" : "no",
               engine::Director::instance().isAnimating() ? "yes" : "no");
}

void MonkeyChecks::checkLocks() {
    const double now = game_.seconds();
    bool locked = false;
    for (engine::Node* node : game_.findAll([](engine::Node* n) { return dynamic_cast<ActivityLayer*>(n); }))
        if (static_cast<ActivityLayer*>(node)->isInputBusy()) locked = true;
    // The first locked sample starts the count and one unlocked sample ends it. Seen locked at 100
    // s, a scene still passes at 160 s and fails at the first check after that.
    if (!locked) lockedSince_.reset();
    else if (!lockedSince_) lockedSince_ = now;
    else if (now - *lockedSince_ > kLongestLockSeconds)
        breach("input of %s has been locked for %.1f s (since %.1f s)", sceneName_.c_str(), now - *lockedSince_,
               *lockedSince_);

    // The dispatcher's switch is global, so this timer, unlike lockedSince_, is not reset when the
    // scene changes.
    const bool inputOn = engine::EventDispatcher::instance().isEnabled();
    if (inputOn) inputOffSince_.reset();
    else if (!inputOffSince_) inputOffSince_ = now;
    else if (now - *inputOffSince_ > kLongestLockSeconds)
        breach("all input has been switched off for %.1f s (since %.1f s)", now - *inputOffSince_, *inputOffSince_);
}

void MonkeyChecks::checkSceneChange() {
    // The scene replaced at the last change must be freed by now (a tick later at least).
    if (!previousSceneName_.empty()) {
        // The old scene was noted in an earlier call, so it has had at least one whole event to be
        // released. An empty name means no scene is waiting for this check.
        if (!previousScene_.expired())
            breach("the replaced scene %s is still alive after %s took over", previousSceneName_.c_str(),
                   sceneName_.c_str());
        previousSceneName_.clear();
    }

    auto& director = engine::Director::instance();
    // While a change is under way both scenes may rightly be alive, so judging waits for a later
    // event.
    if (director.isInTransition() || director.hasPendingScene()) return;
    const engine::ScenePtr running = director.getRunningSceneShared();
    if (running == scene_.lock()) return;

    // The first scene ever seen has no predecessor and is not counted as a change. The name is
    // tested as well because the old scene may already be freed.
    if (!scene_.expired() || !sceneName_.empty()) {
        // Weak pointers are kept, since a shared one would itself hold the old scene alive and
        // cause the breach.
        previousScene_ = scene_;
        previousSceneName_ = sceneName_;
        ++sceneChanges_;
        // A touch that started a scene also started its own loops, on purpose.
        touchLoops_.clear();
    }
    scene_ = running;
    sceneName_ = sceneName(running.get());
    lockedSince_.reset();

    // The transition is over here, so a listener outside the scene was left behind.
    const EngineHoldings holdings = countEngineHoldings();
    if (holdings.listenersOutsideScene > 0)
        breach("%zu listeners are still registered on nodes outside the running scene %s",
               holdings.listenersOutsideScene, sceneName_.c_str());
}

void MonkeyChecks::checkSettings() {
    for (int level = 1; level <= kLastLevel; ++level) {
        const bool now = game_.settings().getBool(flagKey(level));
        // A flag may rise at any time, and from then on it must stay up.
        if (levelFlags_[level] && !now) breach("the flag of level %d went from true to false", level);
        levelFlags_[level] = now;
    }
    const std::string path = game_.settings().filePath();
    if (!std::filesystem::exists(path)) return;
    std::string text = readWhole(path);
    // Unchanged text has already passed, so the parse and the copy are done only after the file's
    // content changes.
    if (text == settingsText_) return;
    std::string problem;
    if (!engine::SettingsStore::isWellFormed(text, problem))
        breach("the settings file does not parse after a flush: %s", problem.c_str());
    // What a fresh start would read: the unlocked levels must be in it too.
    const std::string copy = path + ".monkey-check";
    // The second store works on a copy, so it cannot disturb the file the game is using. The inner
    // block ends that store before the copy is removed.
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    {
        engine::SettingsStore reread(copy);
        for (int level = 1; level <= kLastLevel; ++level)
            if (levelFlags_[level] && !reread.getBool(flagKey(level)))
                breach("level %d is unlocked in play but locked in the settings file", level);
    }
    std::filesystem::remove(copy);
    // Remembered only once every check has passed.
    settingsText_ = std::move(text);
}

void MonkeyChecks::atRest() {
    for (engine::Node* node : game_.findAll([](engine::Node* n) { return dynamic_cast<ActivityLayer*>(n); })) {
        auto* activity = static_cast<ActivityLayer*>(node);
        if (activity->isToolHeld())
            breach("at rest a tool is still held (tool %d) in %s", activity->heldToolIndex(), sceneName_.c_str());
        if (activity->heldTool())
            breach("at rest a drag copy is still on screen in %s", sceneName_.c_str());
    }
    noteLoopsStartedByTouch();
    // A loop that has stopped by now is fine, whatever stopped it.
    for (const auto& [id, file] : touchLoops_)
        if (game_.audio().isEffectPlaying(id))
            breach("at rest the looping sound \"%s\" started by a touch still plays in %s", file.c_str(),
                   sceneName_.c_str());
    // Each loop is judged at one rest only; the next rest looks at loops started after this one.
    touchLoops_.clear();
}

}  // namespace testkit
