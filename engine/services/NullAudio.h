#pragma once
// Silent audio: keeps ids and volumes like any engine, but nothing ever plays.

#include "engine/services/AudioEngineBase.h"

namespace engine {

class NullAudio : public AudioEngineBase {
protected:
    bool startEffect(SoundId id, const std::string& file, bool loop, float pitch, float pan,
                     float gain) override;
    void haltEffect(SoundId id) override;
    void haltAllEffects() override;
    bool startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
};

}  // namespace engine
