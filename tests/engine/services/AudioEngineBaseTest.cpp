/*
 * Drives a RecordingAudio, and twice a NullAudio, to pin down the rules scenes rely on for sound
 * ids, music state, volumes and the recorded call list. The fixture installs a FileUtils that
 * knows four virtual assets, so a name outside that list counts as missing without a real sound
 * file being needed. One-shot sounds end when a test calls finishOneShots, which keeps the results
 * independent of time. Services, log sink and the once-only log memory are shared by the whole
 * process, so each test swaps them in and puts them back.
 */
#include "engine/services/AudioEngineBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/services/Log.h"
#include "engine/services/NullAudio.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

// The shared bookkeeping, seen through the recording engine; sounds exist as virtual assets.
class AudioEngineBaseTest : public ::testing::Test {
protected:
    // The old sink is saved before it is replaced, so that TearDown can restore it. resetLogOnce
    // forgets names logged by earlier tests; a name still remembered would log nothing here and
    // turn an expected count of 1 into 0.
    void SetUp() override {
        previousSink_ = logSink();
        setLogSink(log_);
        resetLogOnce();
        auto assets = std::make_shared<FileUtils>();
        // Missing.mp3 and NoMusic.mp3 are left out of this list, and that is what makes them
        // missing in the tests below.
        for (const char* name : {"Tap.mp3", "Water.mp3", "Praise.mp3", "MUSIC.mp3"}) {
            assets->addVirtualAsset(name);
        }
        Services installed;
        installed.files = assets;
        installed.audio = audio_;
        installServices(installed);
    }
    // Installing an empty Services replaces this test's audio and files with defaults, so no later
    // test can reach them.
    void TearDown() override {
        installServices({});
        setLogSink(previousSink_);
        resetLogOnce();
    }

    // Built anew for every test, so ids begin at 1 and the call list starts empty.
    std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingLogSink> log_ = std::make_shared<RecordingLogSink>();
    std::shared_ptr<LogSink> previousSink_;
};

TEST_F(AudioEngineBaseTest, IdsStartAtOneAndAreNeverReused) {
    std::set<SoundId> seen;
    // Zero is the id that names no sound, so the first greater-than check also rules it out.
    SoundId previous = 0;
    for (int round = 0; round < 50; ++round) {
        // The two remainders mix the cases: round 0 is a missing loop, round 1 a real one-shot,
        // round 2 a real loop, round 3 a missing one-shot.
        const SoundId id = audio_->playEffect(round % 3 == 0 ? "Missing.mp3" : "Tap.mp3", round % 2 == 0);
        if (round == 0) {
            EXPECT_EQ(id, 1u);
        }
        EXPECT_GT(id, previous);
        EXPECT_TRUE(seen.insert(id).second);
        previous = id;
        // Ending sounds during the run, here in rounds 0, 5, 10 and so on, frees their ids. An
        // engine that handed freed ids out again would fail the next comparison.
        if (round % 5 == 0) {
            audio_->stopAllEffects();
        }
        audio_->finishOneShots();
    }
}

TEST_F(AudioEngineBaseTest, LoopsPlayUntilStoppedAndOneShotsUntilTheyFinish) {
    const SoundId loop = audio_->playEffect("Water.mp3", true);
    const SoundId once = audio_->playEffect("Tap.mp3");
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
    EXPECT_TRUE(audio_->isEffectPlaying(once));

    audio_->finishOneShots();
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
    EXPECT_FALSE(audio_->isEffectPlaying(once));

    audio_->stopEffect(loop);
    EXPECT_FALSE(audio_->isEffectPlaying(loop));

    const SoundId a = audio_->playEffect("Water.mp3", true);
    const SoundId b = audio_->playEffect("Tap.mp3");
    // One loop and one one-shot are playing, so a stop that reached just one kind would show.
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    EXPECT_FALSE(audio_->isEffectPlaying(b));
}

// A scene that keeps an old id and stops it later must never silence a newer sound.
TEST_F(AudioEngineBaseTest, StoppingZeroUnknownOrStaleIdsNeverStopsANewerSound) {
    const SoundId stopped = audio_->playEffect("Water.mp3", true);
    audio_->stopEffect(stopped);
    const SoundId finished = audio_->playEffect("Tap.mp3");
    audio_->finishOneShots();
    const SoundId missing = audio_->playEffect("Missing.mp3", true);

    const SoundId current = audio_->playEffect("Water.mp3", true);
    // Ids count up from 1, so stopped is 1, finished 2, missing 3 and current 4, which makes
    // current + 1 an id not yet handed out. The repeated entry stops the same sound again.
    for (SoundId stale : {SoundId{0}, stopped, stopped, finished, missing, current + 1, SoundId{0xffffffffu}}) {
        audio_->stopEffect(stale);
    }
    EXPECT_TRUE(audio_->isEffectPlaying(current));
    EXPECT_FALSE(audio_->isEffectPlaying(0));
    EXPECT_EQ(audio_->calls().back().kind, RecordingAudio::CallKind::StopEffect) << "stops are still recorded";
}

TEST_F(AudioEngineBaseTest, MissingFileGivesAnIdNamingNoSoundAndLogsOnce) {
    const SoundId first = audio_->playEffect("Missing.mp3", true);
    const SoundId second = audio_->playEffect("Missing.mp3", true);
    // A missing file still uses up an id, so the caller gets a distinct non-zero value it can keep
    // and stop like any other.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio_->isEffectPlaying(first));
    EXPECT_FALSE(audio_->isEffectPlaying(second));
    EXPECT_EQ(log_->count("Missing.mp3"), 1u);

    audio_->playBackgroundMusic("NoMusic.mp3");
    audio_->playBackgroundMusic("NoMusic.mp3");
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(log_->count("NoMusic.mp3"), 1u);
}

TEST_F(AudioEngineBaseTest, VolumesAreReportedExactlyAsGiven) {
    // 1.2 lies above full volume and must not be clamped; the tiny music volume must not be
    // rounded to zero. Exact float comparison works because the value comes back unchanged.
    audio_->setEffectsVolume(1.2f);
    audio_->setBackgroundMusicVolume(0.0000001f);
    EXPECT_EQ(audio_->getEffectsVolume(), 1.2f);
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 0.0000001f);

    NullAudio silent;
    silent.setEffectsVolume(1.2f);
    EXPECT_EQ(silent.getEffectsVolume(), 1.2f);
}

TEST_F(AudioEngineBaseTest, RecordsEveryCallInOrder) {
    using Kind = RecordingAudio::CallKind;
    audio_->playBackgroundMusic("MUSIC.mp3");
    audio_->setBackgroundMusicVolume(0.2f);
    // The last argument is the one recorded as gain. It differs from the 1.0 and 0.0 before it, so
    // a mixed-up order would fail below.
    const SoundId id = audio_->playEffect("Water.mp3", true, 1.0f, 0.0f, 0.5f);
    audio_->stopEffect(id);
    audio_->stopAllEffects();
    audio_->stopBackgroundMusic(true);
    audio_->setEffectsVolume(1.2f);

    const auto& calls = audio_->calls();
    // An assertion rather than an expectation, because the indexing below would read past the end
    // of a shorter list.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, Kind::PlayMusic);
    EXPECT_EQ(calls[0].file, "MUSIC.mp3");
    // No loop argument was passed, so this fixes looping as the default for music.
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].kind, Kind::SetMusicVolume);
    EXPECT_EQ(calls[1].volume, 0.2f);
    EXPECT_EQ(calls[2].kind, Kind::PlayEffect);
    EXPECT_EQ(calls[2].file, "Water.mp3");
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[2].id, id);
    EXPECT_EQ(calls[2].gain, 0.5f);
    EXPECT_EQ(calls[3].kind, Kind::StopEffect);
    EXPECT_EQ(calls[3].id, id);
    EXPECT_EQ(calls[4].kind, Kind::StopAllEffects);
    EXPECT_EQ(calls[5].kind, Kind::StopMusic);
    EXPECT_TRUE(calls[5].releaseData);
    EXPECT_EQ(calls[6].kind, Kind::SetEffectsVolume);
    EXPECT_EQ(calls[6].volume, 1.2f);
    // The last music name is kept even though the music has been stopped since.
    EXPECT_EQ(audio_->lastMusic(), "MUSIC.mp3");
    EXPECT_EQ(audio_->timesPlayed("Water.mp3"), 1u);
}

TEST_F(AudioEngineBaseTest, MusicPlaysUntilStopped) {
    audio_->playBackgroundMusic("MUSIC.mp3");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();  // stopping twice is harmless
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineBaseTest, NullAudioPlaysNothing) {
    NullAudio silent;
    const SoundId id = silent.playEffect("Water.mp3", true);
    // The silent engine numbers its sounds from 1 as well, yet reports even a loop of a present
    // file as not playing.
    EXPECT_EQ(id, 1u);
    EXPECT_FALSE(silent.isEffectPlaying(id));
    silent.stopEffect(id);
    silent.playBackgroundMusic("MUSIC.mp3");
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace engine
