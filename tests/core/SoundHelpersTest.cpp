// The sound helpers: effect parameters, music switching, and the praise that is
// throttled by the node's own actions.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/EffectHelpers.h"
#include "core/SoundHelpers.h"
#include "engine/services/Random.h"
#include "engine/services/RecordingAudio.h"

namespace {

using Kind = engine::RecordingAudio::CallKind;

class SoundHelpersTest : public BlankSceneTest {
protected:
    engine::RecordingAudio& audio() { return harness->audio(); }
};

TEST_F(SoundHelpersTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
    TapSound();
    TapButtonSound();
    PlaySound("cheer.mp3");
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"TapSound.mp3", "TapSound.mp3", "cheer.mp3"}));
    for (const auto& call : audio().calls()) {
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.pitch, 1.0f);
        EXPECT_FLOAT_EQ(call.pan, 0.0f);
        EXPECT_FLOAT_EQ(call.gain, 1.0f);
    }
}

// The order matters to the listener: the old track stops first, with its data kept for a later
// replay, and the volume is set once the new track has been started. The size is asserted before
// the calls are indexed.
TEST_F(SoundHelpersTest, BackgroundMusicStopsKeepingDataThenLoopsThenSetsVolume) {
    PlayBackgroundMusic("MUSIC.mp3", 0.35f);
    const auto& calls = audio().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Kind::StopMusic);
    EXPECT_FALSE(calls[0].releaseData);
    EXPECT_EQ(calls[1].kind, Kind::PlayMusic);
    EXPECT_EQ(calls[1].file, "MUSIC.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].kind, Kind::SetMusicVolume);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.35f);
}

TEST_F(SoundHelpersTest, EachDrawPlaysItsPraiseAndTwelveToFifteenStayQuiet) {
    const std::vector<std::string> praise = {
        "amazing.mp3", "awesome.mp3", "beautiful.mp3", "excellent.mp3", "fantastic.mp3",
        "great.mp3",   "perfect.mp3", "welldone.mp3",  "wonderful.mp3", "you_are_very_telented.mp3",
        "you_have_got_skills.mp3", "", "", "", ""};
    for (int drawn = 1; drawn <= 15; ++drawn) {
        audio().clearCalls();
        // The forced value stands in for the next random draw, so draw 1 must give praise[0],
        // "amazing.mp3", and draw 11 praise[10]. Each draw gets a new node because a node that has
        // just praised stays quiet for three seconds and would swallow the next draw.
        harness->random().forceInts({drawn});
        AppriciationSound(addNode().get());
        const std::vector<std::string> expected =
            praise[drawn - 1].empty() ? std::vector<std::string>{} : std::vector<std::string>{praise[drawn - 1]};
        EXPECT_EQ(audio().playedEffects(), expected) << "draw " << drawn;
    }
}

TEST_F(SoundHelpersTest, PraiseFromOneNodeIsQuietForThreeSeconds) {
    engine::NodePtr node = addNode();
    engine::NodePtr other = addNode();
    // The forced draws also show that a quiet call takes no number. The second call on the first
    // node is silent, and the other node then gets draw 2, "awesome.mp3"; had the silent call used
    // it up, draw 3 would have played instead.
    harness->random().forceInts({1, 2, 3});

    AppriciationSound(node.get());
    AppriciationSound(node.get());
    EXPECT_EQ(audio().timesPlayed("amazing.mp3"), 1u);
    EXPECT_TRUE(node->isBusy());

    // Another node has its own quiet time.
    AppriciationSound(other.get());
    EXPECT_EQ(audio().timesPlayed("awesome.mp3"), 1u);

    // At 2.9 s the node is still busy and the total stays at two effects. Another 0.2 s makes 3.1
    // s, past the limit, and draw 3 is still there to be played.
    harness->advance(2.9);
    AppriciationSound(node.get());
    EXPECT_EQ(audio().playedEffects().size(), 2u);

    harness->advance(0.2);
    AppriciationSound(node.get());
    EXPECT_EQ(audio().timesPlayed("beautiful.mp3"), 1u);
}

// Praise is held back while the node has any action running, not just its own quiet time. The
// pulse keeps the node busy through all ten seconds, so none of the ten calls is heard.
TEST_F(SoundHelpersTest, APulsingNodeNeverPraises) {
    engine::NodePtr button = addNode();
    ScaleInOutEffect(button.get());
    for (int second = 0; second < 10; ++second) {
        AppriciationSound(button.get());
        harness->advance(1.0);
    }
    EXPECT_TRUE(audio().playedEffects().empty());
}

// The forced draws above cannot see the range asked of the generator: a draw from 1
// to 11 (never quiet) or to 16 would pass them. Unforced, a quarter stays quiet
// (4 in 15, about 0.267) and every praise file is heard.
TEST_F(SoundHelpersTest, UnforcedPraiseDrawsOneToFifteen) {
    // With 6000 calls the share strays little from 4 in 15, so the bounds can be tight: 3 quiet
    // draws in 14 would give 0.214 and 5 in 16 would give 0.3125, both outside 0.245 to 0.29.
    constexpr int calls = 6000;
    for (int call = 0; call < calls; ++call) {
        // A new node for each call keeps the quiet time out of the count, and removing it
        // afterwards stops the scene from growing by 6000 children.
        engine::NodePtr node = addNode();
        AppriciationSound(node.get());
        node->removeFromParent();
    }
    const std::vector<std::string> played = audio().playedEffects();
    const double quietShare = double(calls - int(played.size())) / calls;
    EXPECT_GT(quietShare, 0.245);
    EXPECT_LT(quietShare, 0.29);
    // These are the files for draws 1, 10 and 11. Each is expected about 6000 / 15 = 400 times, so
    // 300 leaves ample room for chance.
    for (const char* file : {"amazing.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3"})
        EXPECT_GT(audio().timesPlayed(file), 300u) << file;
}

}  // namespace
