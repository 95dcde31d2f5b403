#include "engine/services/AudioEngineBase.h"

#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace engine {

SoundId AudioEngineBase::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Every call takes a fresh id, even a failing one, so that a caller holding an
    // id can never end up stopping a sound started later.
    const SoundId id = nextId_++;
    if (!files().exists(file)) {
        logOnce("sound:" + file, "sound effect %s not found", file.c_str());
        return id;
    }
    if (startEffect(id, file, loop, pitch, pan, gain)) {
        playingEffects_[id] = loop;
    }
    return id;
}

void AudioEngineBase::stopEffect(SoundId id) {
    // Only ids that still play reach the device; 0, unknown and stale ids stop here.
    if (playingEffects_.erase(id) > 0) {
        haltEffect(id);
    }
}

void AudioEngineBase::stopAllEffects() {
    playingEffects_.clear();
    haltAllEffects();
}

bool AudioEngineBase::isEffectPlaying(SoundId id) const { return playingEffects_.contains(id); }

void AudioEngineBase::playBackgroundMusic(const std::string& file, bool loop) {
    if (musicPlaying_) {
        haltMusic(false);
        musicPlaying_ = false;
    }
    if (!files().exists(file)) {
        logOnce("music:" + file, "background music %s not found", file.c_str());
        return;
    }
    musicPlaying_ = startMusic(file, loop);
}

void AudioEngineBase::stopBackgroundMusic(bool releaseData) {
    // Halted even when nothing plays: the caller may be asking to release loaded data.
    haltMusic(releaseData);
    musicPlaying_ = false;
}

bool AudioEngineBase::isBackgroundMusicPlaying() const { return musicPlaying_; }

void AudioEngineBase::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    applyMusicVolume(volume);
}

float AudioEngineBase::getBackgroundMusicVolume() const { return musicVolume_; }

void AudioEngineBase::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    applyEffectsVolume(volume);
}

float AudioEngineBase::getEffectsVolume() const { return effectsVolume_; }

void AudioEngineBase::effectFinished(SoundId id) { playingEffects_.erase(id); }

void AudioEngineBase::musicFinished() { musicPlaying_ = false; }

std::vector<SoundId> AudioEngineBase::playingOneShots() const {
    std::vector<SoundId> ids;
    for (const auto& [id, loops] : playingEffects_) {
        if (!loops) {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace engine
