#pragma once
// Sound effects with ids and background music with its own volume.
//
// Ids count up from 1 for the whole run and are never reused, so stopping a stale
// id can never stop a newer sound; 0 never names a sound. Volumes are stored and
// reported as given (the game sets effects to 1.2) and clamped only by a device.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using SoundId = std::uint32_t;

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // A missing file returns a fresh id that names no sound and logs once.
    virtual SoundId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                               float pan = 0.0f, float gain = 1.0f) = 0;
    // Stopping 0, an unknown, a finished or an already stopped id does nothing.
    virtual void stopEffect(SoundId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(SoundId id) const = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    // Stops the music; its data stays loaded unless releaseData is true.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
};

}  // namespace engine
