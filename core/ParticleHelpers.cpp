/*
 * Picks a particle file, places the system, adds it to the parent and plays the matching sound.
 * The tool burst depends on the global WhichLevel at the time of the call, so that must be
 * current.
 */
#include "core/ParticleHelpers.h"

#include <array>

#include "core/Globals.h"
#include "core/SoundHelpers.h"

namespace {

// Index 0 is unused; levels outside 1 to 9 share the level-10 burst.
constexpr std::array<const char*, 10> kToolCompleteByLevel = {
    nullptr,
    "ToolCompleteParti5.plist",
    "ToolCompleteParti1.plist",
    "ToolCompleteParti4.plist",
    "ToolCompleteParti6.plist",
    "ToolCompleteParti5.plist",
    "ToolCompleteParti4.plist",
    "ToolCompleteParti1.plist",
    "ToolCompleteParti3.plist",
    "ToolCompleteParti6.plist",
};
constexpr const char* kOtherLevelsToolComplete = "ToolCompleteParti4.plist";
constexpr const char* kPhaseComplete = "PhaseComplete1.plist";
constexpr float kShowerX = 384;
// In layer units before the raise: with HeightAdjust 100 the shower sits at y -110, which the
// raised layer shows at -10.
constexpr float kShowerBelowBottom = -10;

}  // namespace

std::string toolCompleteParticleFile(int level) {
    // Level 0 must not reach the table, since its null entry cannot become a std::string. Level 3
    // gives ToolCompleteParti4.plist, and level 10 falls through to the shared file.
    if (level >= 1 && level < static_cast<int>(kToolCompleteByLevel.size())) return kToolCompleteByLevel[level];
    return kOtherLevelsToolComplete;
}

engine::ParticleSystemPtr AddParticle(engine::Node* parent, engine::Vec2 position, bool stopAtOnce, bool autoRemove,
                                      int zOrder, bool toolComplete) {
    const std::string file = toolComplete ? toolCompleteParticleFile(WhichLevel) : kPhaseComplete;
    // The layer is raised by HeightAdjust, so this is the real bottom edge of the screen.
    const engine::Vec2 place = toolComplete ? position : engine::Vec2{kShowerX, kShowerBelowBottom - HeightAdjust};

    engine::ParticleSystemPtr system = engine::ParticleSystem::create(file);
    system->setPosition(place);
    // A null parent skips only the adding; the sound still plays and the caller receives the
    // system.
    if (parent) parent->addChild(system, zOrder);
    system->setAutoRemoveOnFinish(autoRemove);
    if (stopAtOnce) system->stopSystem();
    PlaySound(toolComplete ? "PARTICLE.mp3" : "cheer.mp3");
    return system;
}
