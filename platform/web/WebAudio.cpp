/*
 * Plays sounds by handing voice numbers and file paths to a JavaScript object kept on Module,
 * which decodes the files and builds the audio nodes. The constructor installs that object, so it
 * has to run before the other calls. Starting is asynchronous: a voice is registered at once and
 * sounds when its file is decoded. A voice that ends by itself is reported back through an
 * exported C function to the WebAudio held in current, which tells the base class.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"

namespace {

// Voice 0 is the music; effects use the game's own ids, which start at 1.
constexpr int kMusicVoice = 0;

// The exported callback carries only a voice number, so it finds its object here.
shell::WebAudio* current = nullptr;

}  // namespace

// clang-format off
EM_JS(void, web_audio_setup, (), {
    Module.tumblefordAudio = {
        context: null, buffers: {}, voices: {}, musicGain: null, effectsGain: null,
        ensure: function() {
            // One context serves all voices. It is made on first need, and null means the browser
            // has no Web Audio.
            if (this.context) return this.context;
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return null;
            this.context = new Context();
            this.musicGain = this.context.createGain();
            this.effectsGain = this.context.createGain();
            this.musicGain.connect(this.context.destination);
            this.effectsGain.connect(this.context.destination);
            return this.context;
        },
        decoded: function(path, then) {
            var audio = this;
            // A kept buffer calls then before decoded returns, a new one later.
            if (audio.buffers[path]) { then(audio.buffers[path]); return; }
            var bytes;
            try { bytes = FS.readFile(path); } catch (e) { console.log("sound " + path + " could not be read"); return; }
            // decodeAudioData takes over the buffer it is given, and bytes may be a view into a
            // larger one, so a copy of just this file's range is passed.
            audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
                function(buffer) { audio.buffers[path] = buffer; then(buffer); },
                function() { console.log("sound " + path + " could not be decoded"); });
        },
        start: function(voice, path, loop, pitch, pan, gain) {
            var audio = this;
            var context = audio.ensure();
            if (!context) return false;
            // A fresh object identifies this start. If voice 5 is halted and started again while
            // the first file decodes, the first callback finds another ticket and does nothing. It
            // is stored before decoding because a kept buffer calls back at once.
            var ticket = {};
            audio.voices[voice] = ticket;
            audio.decoded(path, function(buffer) {
                if (audio.voices[voice] !== ticket) return;  // halted while decoding
                var source = context.createBufferSource();
                source.buffer = buffer;
                source.loop = loop;
                // Changes speed along with pitch: 2 sounds an octave higher and lasts half as
                // long.
                source.playbackRate.value = pitch;
                var node = source;
                var own = context.createGain();
                own.gain.value = gain;
                node.connect(own);
                node = own;
                // Without a panner the sound simply plays centred.
                if (context.createStereoPanner && pan !== 0) {
                    var panner = context.createStereoPanner();
                    panner.pan.value = pan;
                    node.connect(panner);
                    node = panner;
                }
                // The shared gain comes last, so a volume change also reaches voices already
                // playing.
                node.connect(voice === 0 ? audio.musicGain : audio.effectsGain);
                source.onended = function() {
                    // onended also fires after stop(). By then halt has removed the ticket, so
                    // only a natural end is reported.
                    if (audio.voices[voice] !== ticket) return;
                    delete audio.voices[voice];
                    Module._tumbleford_web_voice_ended(voice);
                };
                ticket.source = source;
                source.start();
            });
            // Means the start was accepted; the sound may still be decoding.
            return true;
        },
        halt: function(voice) {
            var ticket = this.voices[voice];
            // Removed before stopping, so that the callbacks find no matching ticket. A voice
            // still decoding has no source yet, and losing its ticket is enough to cancel it.
            delete this.voices[voice];
            if (ticket && ticket.source) { try { ticket.source.stop(); } catch (e) {} }
        }
    };
});
EM_JS(void, web_audio_unlock, (), {
    var context = Module.tumblefordAudio.ensure();
    if (context && context.state === "suspended") context.resume();
});
EM_JS(int, web_audio_start, (int voice, const char* path, int loop, float pitch, float pan, float gain), {
    return Module.tumblefordAudio.start(voice, UTF8ToString(path), !!loop, pitch, pan, gain) ? 1 : 0;
});
EM_JS(void, web_audio_halt, (int voice), { Module.tumblefordAudio.halt(voice); });
// Object keys are strings, so the plus sign turns them back into numbers before the music voice is
// compared and skipped.
EM_JS(void, web_audio_halt_effects, (), {
    var audio = Module.tumblefordAudio;
    Object.keys(audio.voices).forEach(function(voice) { if (+voice !== 0) audio.halt(+voice); });
});
// Values outside 0 to 1 are clamped: 1.5 becomes 1.
EM_JS(void, web_audio_volume, (int music, float volume), {
    var audio = Module.tumblefordAudio;
    if (!audio.ensure()) return;
    (music ? audio.musicGain : audio.effectsGain).gain.value = Math.max(0, Math.min(1, volume));
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tumbleford_web_voice_ended(int voice) {
    if (current) current->voiceEnded(voice);
}

namespace shell {

WebAudio::WebAudio() {
    web_audio_setup();
    current = this;
}

void WebAudio::unlock() { web_audio_unlock(); }

void WebAudio::voiceEnded(engine::SoundId id) {
    if (id == kMusicVoice)
        musicFinished();
    else
        effectFinished(id);
}

bool WebAudio::startEffect(engine::SoundId id, const std::string& file, bool loop, float pitch, float pan,
                           float gain) {
    // An empty path is reported as a failed start before the browser side is touched.
    const std::string path = engine::files().fullPathFor(file);
    if (path.empty()) return false;
    return web_audio_start(static_cast<int>(id), path.c_str(), loop, pitch, pan, gain) != 0;
}

void WebAudio::haltEffect(engine::SoundId id) { web_audio_halt(static_cast<int>(id)); }

void WebAudio::haltAllEffects() { web_audio_halt_effects(); }

bool WebAudio::startMusic(const std::string& file, bool loop) {
    const std::string path = engine::files().fullPathFor(file);
    if (path.empty()) return false;
    // Music plays at normal pitch, centred and at full gain of its own; its loudness comes from
    // the music group's volume.
    return web_audio_start(kMusicVoice, path.c_str(), loop, 1.0f, 0.0f, 1.0f) != 0;
}

void WebAudio::haltMusic(bool) { web_audio_halt(kMusicVoice); }

void WebAudio::applyMusicVolume(float volume) { web_audio_volume(1, volume); }

void WebAudio::applyEffectsVolume(float volume) { web_audio_volume(0, volume); }

}  // namespace shell
