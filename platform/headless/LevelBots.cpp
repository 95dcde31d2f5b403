#include "platform/headless/Autoplay.h"
#include "platform/headless/SceneName.h"

namespace shell {
namespace {

// Stands in until the level bots exist: it knows no scene, so autoplay stops at once
// and says where it stood.
class NoLevelBots final : public Autoplay {
public:
    LevelRun playLevel(testkit::Harness&) override {
        LevelRun run;
        run.outcome = LevelRun::Outcome::NoBot;
        run.message = runningSceneName();
        return run;
    }
};

}  // namespace

std::unique_ptr<Autoplay> makeLevelBots() { return std::make_unique<NoLevelBots>(); }

}  // namespace shell
