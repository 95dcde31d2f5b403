// Celebration particles: where each kind is placed, which sound goes with it, and
// the per-level burst table.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/ParticleHelpers.h"
#include "engine/services/RecordingAudio.h"

namespace {

class ParticleHelpersTest : public BlankSceneTest {};

// The shower is picked by the last argument being false. It sits at half the 768 design width, and
// its -192 is ten units below -182, the negated HeightAdjust, so the {100, 900} passed in leaves
// no trace. The z-order and the parent are still the caller's.
TEST_F(ParticleHelpersTest, ShowerIgnoresThePositionAndSitsBelowTheScreenBottom) {
    HeightAdjust = 182;
    engine::ParticleSystemPtr shower = AddParticle(scene.get(), {100, 900}, false, true, 100, false);
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->getPosition(), engine::Vec2(384, -192));
    EXPECT_EQ(shower->getParent(), scene.get());
    EXPECT_EQ(shower->getLocalZOrder(), 100);
    EXPECT_TRUE(shower->isAutoRemoveOnFinish());
    EXPECT_EQ(harness->audio().playedEffects(), std::vector<std::string>{"cheer.mp3"});
}

// The third argument stops the emitter at once and the fourth asks for removal when it finishes.
// Here they are true and false, so the burst is returned inactive and stays attached to its
// parent.
TEST_F(ParticleHelpersTest, BurstSitsWhereAskedAndCanStopAtOnce) {
    HeightAdjust = 182;
    engine::ParticleSystemPtr burst = AddParticle(scene.get(), {100, 900}, true, false, 10, true);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(100, 900));
    EXPECT_EQ(burst->getLocalZOrder(), 10);
    EXPECT_FALSE(burst->isAutoRemoveOnFinish());
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(harness->audio().playedEffects(), std::vector<std::string>{"PARTICLE.mp3"});

    // With the two flags the other way round the same burst must be emitting. Without this check,
    // a burst that could not emit at all would also pass the inactive test above.
    engine::ParticleSystemPtr emitting = AddParticle(scene.get(), {0, 0}, false, true, 10, true);
    EXPECT_TRUE(emitting->isActive()) << "the placeholder burst must exist and emit";
}

TEST_F(ParticleHelpersTest, TheBurstIsTheRunningLevelsAndTheShowerIsAlwaysTheSame) {
    // These five levels cover the five different files in the burst table, one level per file.
    const std::pair<int, const char*> levels[] = {
        {1, "ToolCompleteParti5.plist"}, {2, "ToolCompleteParti1.plist"}, {4, "ToolCompleteParti6.plist"},
        {8, "ToolCompleteParti3.plist"}, {10, "ToolCompleteParti4.plist"},
    };
    for (const auto& [level, file] : levels) {
        WhichLevel = level;
        const engine::ParticleSystemPtr burst = AddParticle(scene.get(), {100, 900}, false, true, 10, true);
        EXPECT_EQ(burst->getDescription().sourceName, file) << "WhichLevel " << level;
        const engine::ParticleSystemPtr shower = AddParticle(scene.get(), {100, 900}, false, true, 10, false);
        EXPECT_EQ(shower->getDescription().sourceName, "PhaseComplete1.plist") << "WhichLevel " << level;
    }
}

// The lookup takes just a number, so it runs without a scene or a harness. Levels 3 and 6 share
// level 10's file too, so getting that file does not by itself mean that the number was out of
// range.
TEST(ToolCompleteParticles, EachLevelHasItsBurstAndOtherNumbersShareLevelTens) {
    const std::vector<std::pair<int, std::string>> table = {
        {1, "ToolCompleteParti5.plist"}, {2, "ToolCompleteParti1.plist"},  {3, "ToolCompleteParti4.plist"},
        {4, "ToolCompleteParti6.plist"}, {5, "ToolCompleteParti5.plist"},  {6, "ToolCompleteParti4.plist"},
        {7, "ToolCompleteParti1.plist"}, {8, "ToolCompleteParti3.plist"},  {9, "ToolCompleteParti6.plist"},
        {10, "ToolCompleteParti4.plist"}, {0, "ToolCompleteParti4.plist"}, {11, "ToolCompleteParti4.plist"},
        {-3, "ToolCompleteParti4.plist"},
    };
    for (const auto& [level, file] : table) EXPECT_EQ(toolCompleteParticleFile(level), file) << "level " << level;
}

}  // namespace
