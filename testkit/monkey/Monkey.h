#pragma once
// Random play as a child plays: taps anywhere, drags that wander off the screen,
// long presses, a second finger, the back key, the phone put away and taken out,
// the settings panel's buttons. Every event comes from one seeded generator, so a
// seed replays the same run exactly; after every event the run checks what must
// always hold (see MonkeyChecks.h) and stops at the first breach.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "testkit/Harness.h"

namespace testkit {

// How often each kind of event is drawn, in parts of the sum.
struct MonkeyWeights {
    int tapAnywhere = 16;
    int tapNode = 22;           // the centre of some visible node: buttons, thumbnails, popups
    int shortDrag = 10;         // a few moves near the start
    int longDrag = 8;           // a wander across the scene
    int offScreenDrag = 5;      // leaves the screen before it lifts
    int panelDrag = 12;         // from a node, sweeping across the panel it sits in, then away
    int longPress = 5;          // held for one to three seconds
    int secondFinger = 4;       // another finger lands during a touch
    int backKey = 4;
    int pauseResume = 3;        // the host pauses and resumes, or the app leaves and returns
    int wait = 6;               // up to ten seconds with no input
    int settingsButton = 5;     // gear, home, sound, more apps, next of the scene's panel
    // A level started through the router, as the level list does; off in a run started
    // at a level, which then stays with that level unless play leaves it.
    int levelFromList = 1;
};

struct MonkeyOptions {
    std::uint32_t seed = 1;
    int events = 1000;
    // Started through the router at this level; none: from the splash, through the menus.
    std::optional<int> level;
    MonkeyWeights weights;
    // Every this many events the finger rests for five seconds and the rest checks run.
    int restEvery = 40;
};

struct MonkeyEventRecord {
    int index = 0;
    double seconds = 0;
    std::string scene;
    std::string text;
};

struct MonkeyResult {
    bool passed = true;
    int eventsRun = 0;
    int sceneChanges = 0;
    double simulatedSeconds = 0;
    std::set<std::string> scenesSeen;
    // On a failure: the seed, the event, the scene, the check's message and the last ten events.
    std::string failure;
    // Every event's text, joined (replays compare it).
    std::uint64_t eventDigest = 0;
};

// The whole game, booted headless on the default phone with its random sources at seed.
BootOptions wholeGameBoot(std::uint32_t seed);

// Boots the game (headless, from the given seed) and plays the run.
MonkeyResult runMonkey(const MonkeyOptions& options);

// The report printed for a failure.
std::string describeMonkeyFailure(std::uint32_t seed, std::optional<int> level, const MonkeyEventRecord& event,
                                  const std::string& message, const std::deque<MonkeyEventRecord>& lastEvents);

}  // namespace testkit
