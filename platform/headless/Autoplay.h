#pragma once
// The seam between the game binary and the level bots: autoplay hands the booted
// game to a bot set and asks it, one level at a time, to play on from whatever
// scene is running.

#include <memory>
#include <string>

namespace testkit {
class Harness;
}

namespace shell {

struct LevelRun {
    enum class Outcome {
        Finished,  // the level was played through to the next level's first scene
        NoBot,     // nothing knows how to play the running scene
        Failed,    // a bot gave up: message names the scene, the step and the time
    };
    Outcome outcome = Outcome::NoBot;
    int level = 0;
    // Simulated seconds from the level's first scene to its end.
    double seconds = 0;
    std::string message;
};

class Autoplay {
public:
    virtual ~Autoplay() = default;
    // Plays from the running scene (the splash, a menu or a level's first scene) until
    // one level is finished. Must return within bounded simulated time, never loop forever.
    virtual LevelRun playLevel(testkit::Harness& game) = 0;
};

// The test kit's level bots, behind this interface so the report can be tested alone.
std::unique_ptr<Autoplay> makeLevelBots();

}  // namespace shell
