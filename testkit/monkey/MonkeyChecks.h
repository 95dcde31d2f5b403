#pragma once
// What must hold whatever a child does, checked by the monkey after each event:
// - time keeps moving, and no scene keeps its input locked for over a minute;
// - once a scene has replaced another, the old scene and everything it held are
//   gone: no listener left on a node outside the running scene, the old scene freed;
// - at rest (finger up, five seconds after the last event) no tool is held and no
//   looping sound started by a touch still plays;
// - the settings file parses after every flush and no level flag goes from true to false.
// A breach throws MonkeyBreach with a message saying what was found.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/Scene.h"
#include "testkit/Harness.h"

namespace testkit {

struct MonkeyBreach {
    std::string message;
};

// What the engine holds beyond the running scene; leak checks compare these.
struct EngineHoldings {
    std::size_t liveNodes = 0;
    std::size_t sceneNodes = 0;  // reachable from the running scene
    std::size_t actionNodes = 0;
    std::size_t timerNodes = 0;
    std::size_t listeners = 0;
    std::size_t listenersOutsideScene = 0;
    std::size_t orphanNodes() const { return liveNodes > sceneNodes ? liveNodes - sceneNodes : 0; }
};
EngineHoldings countEngineHoldings();

class MonkeyChecks {
public:
    explicit MonkeyChecks(Harness& game);

    // Before an event: what the touch-started loops are measured against.
    void beforeEvent(bool fingerWillTouch);
    // After every event.
    void afterEvent(double secondsBefore);
    // Finger up and five quiet seconds already played.
    void atRest();

    int sceneChanges() const { return sceneChanges_; }

private:
    void checkClock(double secondsBefore);
    void checkLocks();
    void checkSceneChange();
    void checkSettings();
    void noteLoopsStartedByTouch();

    Harness& game_;
    bool touching_ = false;
    std::size_t audioSeen_ = 0;
    std::map<unsigned, std::string> touchLoops_;  // sound id -> file

    std::weak_ptr<engine::Scene> scene_;
    std::string sceneName_;
    std::weak_ptr<engine::Scene> previousScene_;
    std::string previousSceneName_;
    int sceneChanges_ = 0;

    std::optional<double> lockedSince_;
    std::optional<double> inputOffSince_;

    std::string settingsText_;
    bool levelFlags_[11] = {};
};

}  // namespace testkit
