/*
 * Appends one Call for each play, stop or volume request and passes the request on to
 * AudioEngineBase, which hands out ids and tracks what plays. The start hooks report success, so
 * existing files count as playing without a device. The query methods read the recorded list,
 * which keeps growing until clearCalls and is unaffected by sounds ending.
 */
#include "engine/services/RecordingAudio.h"

#include <algorithm>

namespace engine {
namespace {

// Fields that do not belong to the kind keep their defaults, so a StopAllEffects call has id 0 and
// an empty file.
RecordingAudio::Call callOf(RecordingAudio::CallKind kind) {
    RecordingAudio::Call call;
    call.kind = kind;
    return call;
}

}  // namespace

// Calls are recorded at the interface, before the shared bookkeeping filters them,
// so a test also sees stops of stale ids and plays of missing files.

SoundId RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The base runs first here, unlike in the other overrides, because the record needs the id it
    // returns.
    const SoundId id = AudioEngineBase::playEffect(file, loop, pitch, pan, gain);
    Call call = callOf(CallKind::PlayEffect);
    call.file = file;
    call.loop = loop;
    call.id = id;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    calls_.push_back(call);
    return id;
}

void RecordingAudio::stopEffect(SoundId id) {
    Call call = callOf(CallKind::StopEffect);
    call.id = id;
    calls_.push_back(call);
    AudioEngineBase::stopEffect(id);
}

void RecordingAudio::stopAllEffects() {
    calls_.push_back(callOf(CallKind::StopAllEffects));
    AudioEngineBase::stopAllEffects();
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Call call = callOf(CallKind::PlayMusic);
    call.file = file;
    call.loop = loop;
    calls_.push_back(call);
    // The base halts earlier music through the haltMusic hook, so changing tracks records no
    // StopMusic call.
    AudioEngineBase::playBackgroundMusic(file, loop);
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    Call call = callOf(CallKind::StopMusic);
    call.releaseData = releaseData;
    calls_.push_back(call);
    AudioEngineBase::stopBackgroundMusic(releaseData);
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    Call call = callOf(CallKind::SetMusicVolume);
    call.volume = volume;
    calls_.push_back(call);
    AudioEngineBase::setBackgroundMusicVolume(volume);
}

void RecordingAudio::setEffectsVolume(float volume) {
    Call call = callOf(CallKind::SetEffectsVolume);
    call.volume = volume;
    calls_.push_back(call);
    AudioEngineBase::setEffectsVolume(volume);
}

void RecordingAudio::finishOneShots() {
    // The ids come as a separate vector, so effectFinished can erase from the base's map during
    // the loop. Looping effects are left playing, and no call is recorded.
    for (SoundId id : playingOneShots()) {
        effectFinished(id);
    }
}

std::vector<std::string> RecordingAudio::playedEffects() const {
    std::vector<std::string> files;
    for (const Call& call : calls_) {
        if (call.kind == CallKind::PlayEffect) {
            files.push_back(call.file);
        }
    }
    return files;
}

// Counts requests for exactly this name, looping and missing files included.
std::size_t RecordingAudio::timesPlayed(const std::string& file) const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.kind == CallKind::PlayEffect && call.file == file;
    }));
}

std::string RecordingAudio::lastMusic() const {
    // Searches from the newest call back. A later StopMusic does not change the answer, and a
    // requested file that was missing is returned too.
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
        if (call->kind == CallKind::PlayMusic) {
            return call->file;
        }
    }
    return {};
}

// Nothing is played, so every sound that exists counts as started.
bool RecordingAudio::startEffect(SoundId, const std::string&, bool, float, float, float) { return true; }

// Nothing to do: the base has already erased the id before it calls this.
void RecordingAudio::haltEffect(SoundId) {}

void RecordingAudio::haltAllEffects() {}

// Music then counts as playing until it is stopped or a missing file is requested.
bool RecordingAudio::startMusic(const std::string&, bool) { return true; }

void RecordingAudio::haltMusic(bool) {}

}  // namespace engine
