#pragma once
// The bookkeeping every audio engine shares: ids, volumes, missing files and which
// effects still play. A device implementation supplies only the start/halt hooks.
//
// Main thread only. A device whose sounds end on its own thread must hand
// effectFinished/musicFinished over to the main thread itself.

#include <map>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

namespace engine {

class AudioEngineBase : public AudioEngine {
public:
    SoundId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                       float gain = 1.0f) override;
    void stopEffect(SoundId id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(SoundId id) const override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    bool isBackgroundMusicPlaying() const override;

    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;

protected:
    // Starts an existing file under the given id; false when nothing is playing after it.
    virtual bool startEffect(SoundId id, const std::string& file, bool loop, float pitch, float pan,
                             float gain) = 0;
    // Called only for ids that startEffect accepted and that still play.
    virtual void haltEffect(SoundId id) = 0;
    virtual void haltAllEffects() = 0;
    virtual bool startMusic(const std::string& file, bool loop) = 0;
    virtual void haltMusic(bool releaseData) = 0;
    // The stored volume is exactly what the game set; a device may clamp its own copy.
    virtual void applyMusicVolume(float volume) { (void)volume; }
    virtual void applyEffectsVolume(float volume) { (void)volume; }

    // A device reports sounds that ended by themselves.
    void effectFinished(SoundId id);
    void musicFinished();
    // Ids of effects that still play and do not loop, oldest first.
    std::vector<SoundId> playingOneShots() const;

private:
    SoundId nextId_ = 1;
    std::map<SoundId, bool> playingEffects_;  // id -> loops
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
