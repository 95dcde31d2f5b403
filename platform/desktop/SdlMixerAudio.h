#pragma once
// Sound through SDL2_mixer: effects on mixer channels under the engine's ids,
// background music on the mixer's music stream, volumes scaled onto the mixer's
// range and clamped there.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudioEngineBase.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace shell {

class SdlMixerAudio final : public engine::AudioEngineBase {
public:
    // Null, with one log line saying why, when no audio device can be opened.
    static std::shared_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // Notices effects and music that ended by themselves. Once a frame, on the main thread.
    void update();

    // A stored volume (the game sets effects to 1.2) on the mixer's 0..128 scale.
    static int mixerVolume(float volume);
    // What the mixer was told for an effect still playing; -1 for any other id.
    int channelVolumeOf(engine::SoundId id) const;

protected:
    bool startEffect(engine::SoundId id, const std::string& file, bool loop, float pitch, float pan,
                     float gain) override;
    void haltEffect(engine::SoundId id) override;
    void haltAllEffects() override;
    bool startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
    void applyMusicVolume(float volume) override;
    void applyEffectsVolume(float volume) override;

private:
    SdlMixerAudio() = default;
    Mix_Chunk* loadEffect(const std::string& file);
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void releaseChannel(int channel);

    struct Playing {
        int channel;
        float gain;
    };
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<engine::SoundId, Playing> playing_;
    std::vector<engine::SoundId> channelOwners_;  // channel -> id, 0 when free
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    bool musicStarted_ = false;
};

}  // namespace shell
