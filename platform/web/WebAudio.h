#pragma once
// Sound through the browser's Web Audio: the game's own files, decoded by the
// browser on first use and kept, effects as one-shot or looping voices, one music
// voice. The browser holds sound back until the first tap or key, so the shell
// calls unlock() from those events.

#include <string>

#include "engine/services/AudioEngineBase.h"

namespace shell {

class WebAudio final : public engine::AudioEngineBase {
public:
    WebAudio();
    // Called from a user gesture: lets the page make sound.
    static void unlock();
    // A voice the browser finished playing by itself.
    void voiceEnded(engine::SoundId id);

protected:
    bool startEffect(engine::SoundId id, const std::string& file, bool loop, float pitch, float pan,
                     float gain) override;
    void haltEffect(engine::SoundId id) override;
    void haltAllEffects() override;
    bool startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
    void applyMusicVolume(float volume) override;
    void applyEffectsVolume(float volume) override;
};

}  // namespace shell
