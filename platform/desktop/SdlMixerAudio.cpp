/*
 * Plays effects and music through SDL2_mixer while keeping its own record of which sound id holds
 * which channel. open prepares the device and the owner table, startEffect loads a chunk, finds a
 * channel and records the id, and update clears the entries of sounds that ended by themselves.
 * playing_ (id to channel) and channelOwners_ (channel to id) mirror each other, so code that
 * changes one must change the other. Loaded effects stay cached until the destructor, while at
 * most one piece of music is held at a time.
 */
#include "platform/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace shell {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkSize = 1024;
constexpr int kFirstChannelCount = 32;
// Beyond this a new effect takes the channel of the oldest one-shot instead.
constexpr int kMostChannels = 128;

}  // namespace

std::shared_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("no audio device (%s): the game runs silent", SDL_GetError());
        return nullptr;
    }
    // Formats the mixer cannot decode show up as per-file load failures later.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        engine::log("no audio device (%s): the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    // Sized by the count the mixer reports, since channel numbers it returns are used as indexes
    // into this table.
    audio->channelOwners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannelCount)), 0);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops before the chunks and music are freed, and both are freed while the mixer is
    // still open; the rest undoes open in reverse order.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudio::mixerVolume(float volume) {
    // Anything past full volume is full volume: scaling samples up would clip them.
    if (!std::isfinite(volume) || volume <= 0) return 0;
    // The stored 1.2 gives 153.6, rounds to 154 and is capped at 128; 0.5 gives 64.
    return static_cast<int>(std::min<long>(MIX_MAX_VOLUME, std::lround(volume * MIX_MAX_VOLUME)));
}

int SdlMixerAudio::channelVolumeOf(engine::SoundId id) const {
    const auto found = playing_.find(id);
    // Passing -1 as the volume asks the mixer for the current value without changing it.
    return found == playing_.end() ? -1 : Mix_Volume(found->second.channel, -1);
}

void SdlMixerAudio::update() {
    // Polled here rather than through the mixer's finished call-back, which runs on
    // the audio thread and could name a channel the main thread has already reused.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (Mix_Playing(it->second.channel)) {
            ++it;
            continue;
        }
        const engine::SoundId id = it->first;
        // Both tables forget the sound before effectFinished is told, and the id is copied first
        // because erase destroys the entry it came from.
        channelOwners_[static_cast<std::size_t>(it->second.channel)] = 0;
        it = playing_.erase(it);
        effectFinished(id);
    }
    // The flag is cleared before the report, so one start gives at most one musicFinished;
    // haltMusic clears it too, so a deliberate stop is not reported from here.
    if (musicStarted_ && !Mix_PlayingMusic()) {
        musicStarted_ = false;
        musicFinished();
    }
}

Mix_Chunk* SdlMixerAudio::loadEffect(const std::string& file) {
    // Only successful loads are cached, so a file that failed is tried again on the next request.
    if (auto cached = chunks_.find(file); cached != chunks_.end()) return cached->second;
    const std::string path = engine::files().fullPathFor(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) {
        engine::logOnce("decode:" + file, "sound effect %s cannot be decoded (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

void SdlMixerAudio::releaseChannel(int channel) {
    // A channel the mixer handed out again had finished its earlier effect.
    engine::SoundId& owner = channelOwners_[static_cast<std::size_t>(channel)];
    if (owner != 0) {
        playing_.erase(owner);
        effectFinished(owner);
    }
    owner = 0;
}

int SdlMixerAudio::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    // Channels double from 32 to 64 to 128, retrying after each step; only then is a playing
    // effect given up.
    while (channel < 0 && static_cast<int>(channelOwners_.size()) < kMostChannels) {
        const int grown = Mix_AllocateChannels(static_cast<int>(channelOwners_.size()) * 2);
        channelOwners_.resize(static_cast<std::size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        const std::vector<engine::SoundId> oneShots = playingOneShots();
        // With nothing but loops playing there is no one-shot to sacrifice, so the new effect is
        // refused and the loops go on.
        if (oneShots.empty()) return -1;
        stopEffect(oneShots.front());
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    return channel;
}

bool SdlMixerAudio::startEffect(engine::SoundId id, const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
    // The mixer plays every chunk at its own rate; pitch has no channel setting to go to.
    (void)pitch;
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return false;
    // Ended effects are cleared before a channel is chosen: once the mixer reuses a channel,
    // Mix_Playing would answer for the new sound and the old id would seem alive.
    update();
    const int channel = playOnFreeChannel(chunk, loop);
    if (channel < 0) {
        engine::logOnce("channels", "no free sound channel for %s", file.c_str());
        return false;
    }
    // An effect can still end between update and the play call, so its id is retired here; this
    // must precede storing the new owner, because releaseChannel sets the slot to 0.
    releaseChannel(channel);
    channelOwners_[static_cast<std::size_t>(channel)] = id;
    playing_[id] = {channel, gain};
    Mix_Volume(channel, mixerVolume(getEffectsVolume() * gain));
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, -1
    // gives 255 and 0.
    const float side = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - side))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + side))));
    return true;
}

void SdlMixerAudio::haltEffect(engine::SoundId id) {
    const auto found = playing_.find(id);
    if (found == playing_.end()) return;
    const int channel = found->second.channel;
    playing_.erase(found);
    channelOwners_[static_cast<std::size_t>(channel)] = 0;
    Mix_HaltChannel(channel);
}

void SdlMixerAudio::haltAllEffects() {
    Mix_HaltChannel(-1);
    playing_.clear();
    std::fill(channelOwners_.begin(), channelOwners_.end(), 0);
}

bool SdlMixerAudio::startMusic(const std::string& file, bool loop) {
    // Music already loaded from the same file is restarted without reading it again; a failed load
    // clears the name, so it cannot match later.
    if (!music_ || musicFile_ != file) {
        if (music_) Mix_FreeMusic(music_);
        musicFile_ = file;
        const std::string path = engine::files().fullPathFor(file);
        music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
        if (!music_) {
            engine::logOnce("decode:" + file, "background music %s cannot be decoded (%s)", file.c_str(),
                            Mix_GetError());
            musicFile_.clear();
            return false;
        }
    }
    Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
    // Music counts plays, so 1 means once, whereas the effect calls count extra repeats and use 0
    // for once.
    musicStarted_ = Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
    if (!musicStarted_) engine::log("background music %s cannot be played (%s)", file.c_str(), Mix_GetError());
    return musicStarted_;
}

void SdlMixerAudio::haltMusic(bool releaseData) {
    Mix_HaltMusic();
    musicStarted_ = false;
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

void SdlMixerAudio::applyMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void SdlMixerAudio::applyEffectsVolume(float volume) {
    // The gain is multiplied in before the cap: a volume of 1.2 with gain 0.5 gives 77 out of 128,
    // not half of a capped 128.
    for (const auto& [id, playing] : playing_) Mix_Volume(playing.channel, mixerVolume(volume * playing.gain));
}

}  // namespace shell
