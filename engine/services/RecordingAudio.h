#pragma once
// Audio for tests: plays nothing, records every call in order, and tracks which
// effects count as playing (loops until stopped, one-shots until stopped or until
// the test calls finishOneShots).

#include <string>
#include <vector>

#include "engine/services/AudioEngineBase.h"

namespace engine {

class RecordingAudio : public AudioEngineBase {
public:
    enum class CallKind {
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PlayMusic,
        StopMusic,
        SetMusicVolume,
        SetEffectsVolume,
    };

    struct Call {
        CallKind kind = CallKind::PlayEffect;
        std::string file;          // PlayEffect, PlayMusic
        bool loop = false;         // PlayEffect, PlayMusic
        SoundId id = 0;            // PlayEffect (the id returned), StopEffect (the id asked for)
        float volume = 0.0f;       // SetMusicVolume, SetEffectsVolume
        bool releaseData = false;  // StopMusic
        float pitch = 1.0f;        // PlayEffect
        float pan = 0.0f;          // PlayEffect
        float gain = 1.0f;         // PlayEffect
    };

    SoundId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                       float gain = 1.0f) override;
    void stopEffect(SoundId id) override;
    void stopAllEffects() override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    // Every one-shot effect still playing ends now, as if its sound had run out.
    void finishOneShots();

    const std::vector<Call>& calls() const { return calls_; }
    // Files of every effect played, in order (missing ones included).
    std::vector<std::string> playedEffects() const;
    std::size_t timesPlayed(const std::string& file) const;
    // The file of the last music started, or "" when none was.
    std::string lastMusic() const;
    void clearCalls() { calls_.clear(); }

protected:
    bool startEffect(SoundId id, const std::string& file, bool loop, float pitch, float pan,
                     float gain) override;
    void haltEffect(SoundId id) override;
    void haltAllEffects() override;
    bool startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;

private:
    std::vector<Call> calls_;
};

}  // namespace engine
