// The window's sound on a real mixer (SDL's dummy driver: the audio thread runs,
// nothing is heard): ids, stopping by id, channels running out, and volumes that
// reach the mixer clamped instead of distorted.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"
#include "platform/desktop/SdlMixerAudio.h"

namespace {

namespace fs = std::filesystem;

// Plays short generated sounds through SdlMixerAudio and compares its answers with the mixer's
// own, read with Mix_Playing and Mix_VolumeMusic. The fixture writes two tones, a blip of 0.05 s
// that ends by itself and a hum of 2 s that outlasts the checks, and installs a FileUtils that
// finds them by bare name. It then selects the dummy driver, which has to happen before a test
// opens the mixer, because SDL reads the variable when audio starts. The volume table needs no
// device at all.
void writeTone(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> wave(samples);
    // A peak of 8000 stays well inside the 16-bit range, and 0.1 radians a sample at 22050 samples
    // a second is a tone of about 351 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) wave[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
    // Writes the bytes in memory order. WAV numbers are little-endian, so these helpers rely on a
    // little-endian machine.
    auto put32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus two bytes a sample. The blip has 1102 samples, so 2204 bytes of sound
    // and 2240 here.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes a second: the rate times the two bytes of one mono 16-bit sample, 44100.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    out.write(reinterpret_cast<const char*>(wave.data()), samples * 2);
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("tumbleford-mixer-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        writeTone(folder / "blip.wav", 0.05);
        writeTone(folder / "hum.wav", 2.0);
        auto files = std::make_shared<engine::FileUtils>();
        files->setAssetRoots({folder.string()});
        files->setWritablePath(folder.string());
        engine::Services services;
        services.files = files;
        engine::installServices(services);
        log = std::make_shared<engine::RecordingLogSink>();
        engine::setLogSink(log);
        engine::resetLogOnce();
        // The final 1 overwrites a value that is already set, including the unknown driver that
        // the last fixture test leaves behind in this process.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // The player goes first, while the services, the log sink and the sound files are still in
        // place.
        audio.reset();
        engine::installServices({});
        engine::setLogSink(nullptr);
        fs::remove_all(folder);
    }
    void openMixer() {
        audio = shell::SdlMixerAudio::open();
        ASSERT_TRUE(audio) << "the dummy audio driver should always open";
    }

    fs::path folder;
    std::shared_ptr<engine::RecordingLogSink> log;
    std::shared_ptr<shell::SdlMixerAudio> audio;
};

TEST_F(SdlMixerAudioTest, LoopsStopByTheirOwnIdAndStopAllSilencesTheMixer) {
    openMixer();
    // Looped so that neither sound can end by itself between the checks and upset the channel
    // counts.
    const engine::SoundId first = audio->playEffect("hum.wav", true);
    const engine::SoundId second = audio->playEffect("hum.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    EXPECT_EQ(Mix_Playing(-1), 2);

    audio->stopEffect(first);
    audio->stopEffect(first);  // a stale id stops nothing else
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    EXPECT_EQ(Mix_Playing(-1), 1);

    const engine::SoundId third = audio->playEffect("hum.wav", true);
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_FALSE(audio->isEffectPlaying(third));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioTest, AnEffectThatEndsByItselfIsNoLongerPlayingAndItsChannelIsReused) {
    openMixer();
    const engine::SoundId blip = audio->playEffect("blip.wav");
    ASSERT_TRUE(audio->isEffectPlaying(blip));
    // Waits at most 3000 ms in steps of 10 for a sound of 50 ms, so a blip that never ends fails
    // the test instead of hanging it.
    for (int waited = 0; waited < 3000 && audio->isEffectPlaying(blip); waited += 10) {
        SDL_Delay(10);
        audio->update();
    }
    EXPECT_FALSE(audio->isEffectPlaying(blip));
    const engine::SoundId next = audio->playEffect("hum.wav", true);
    EXPECT_TRUE(audio->isEffectPlaying(next));
    // Asked again once another sound is running: the old id must not come alive because its
    // channel is in use once more.
    EXPECT_FALSE(audio->isEffectPlaying(blip));
}

TEST_F(SdlMixerAudioTest, WhenChannelsRunOutTheOldestOneShotMakesRoom) {
    openMixer();
    std::vector<engine::SoundId> ids;
    // One more than the 128 channels. The first 128 fill them and the last takes the place of
    // ids[0], the oldest, so ids[1] still plays. The hum is long enough that none should end
    // during the loop.
    for (int i = 0; i < 129; ++i) ids.push_back(audio->playEffect("hum.wav"));
    EXPECT_FALSE(audio->isEffectPlaying(ids.front()));
    EXPECT_TRUE(audio->isEffectPlaying(ids[1]));
    EXPECT_TRUE(audio->isEffectPlaying(ids.back()));
    EXPECT_EQ(Mix_Playing(-1), 128);

    // Loops are never taken away: with every channel looping, a new effect is dropped.
    audio->stopAllEffects();
    for (int i = 0; i < 128; ++i) audio->playEffect("hum.wav", true);
    const engine::SoundId dropped = audio->playEffect("blip.wav");
    // A dropped effect still gets an id other than 0, so only isEffectPlaying tells the caller
    // that it is not heard.
    EXPECT_NE(dropped, 0u);
    EXPECT_FALSE(audio->isEffectPlaying(dropped));
    EXPECT_TRUE(log->contains("no free sound channel"));
}

TEST_F(SdlMixerAudioTest, EffectsAboveFullVolumeReachTheMixerAtItsMaximumAndMusicKeepsItsOwnVolume) {
    openMixer();
    // Kept as given and limited only on the way to the mixer: 1.2 of 128 would be 153.6, which
    // becomes 128.
    audio->setEffectsVolume(1.2f);
    const engine::SoundId full = audio->playEffect("hum.wav", true);
    const engine::SoundId half = audio->playEffect("hum.wav", true, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(audio->channelVolumeOf(full), MIX_MAX_VOLUME);
    // The two volumes are multiplied before the limit applies; limiting 1.2 to 1 first would give
    // 64. The product, 76.8, is rounded and not cut off.
    EXPECT_EQ(audio->channelVolumeOf(half), 77);  // 1.2 * 0.5 of 128
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.2f);

    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("hum.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // An argument of -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // Sound switched off in the game: the music goes quiet, the effects do not.
    audio->setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(audio->channelVolumeOf(full), MIX_MAX_VOLUME);

    // The loop started earlier is still running, so this shows that a new volume also reaches
    // sounds already playing.
    audio->setEffectsVolume(0.5f);
    EXPECT_EQ(audio->channelVolumeOf(full), 64);
}

TEST(SdlMixerVolume, StoredVolumesMapOntoTheMixersScaleAndClamp) {
    const std::pair<float, int> cases[] = {
        {-1.0f, 0}, {0.0f, 0}, {0.5f, 64}, {1.0f, 128}, {1.2f, 128}, {100.0f, 128}, {NAN, 0},
    };
    for (const auto& [volume, expected] : cases) EXPECT_EQ(shell::SdlMixerAudio::mixerVolume(volume), expected) << volume;
}

TEST_F(SdlMixerAudioTest, WithoutAnAudioDeviceOpeningFailsWithOneLogLine) {
    // Replaces the dummy driver chosen in SetUp, which works because this test has not opened the
    // mixer before.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(shell::SdlMixerAudio::open());
    EXPECT_EQ(log->count("no audio device"), 1u);
}

}  // namespace
