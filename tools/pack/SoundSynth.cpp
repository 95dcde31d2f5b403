/*
 * Turns a sound entry into 16-bit mono samples and writes samples out as a WAV file. The hash of
 * the entry's name fixes the pitch, length and other variations, so the same name and style give
 * the same sound again. synthesiseSound passes them to the generator for the entry's style, which
 * fills a buffer of doubles shaped by envelope, and toSamples scales that to integers. writeWav
 * works separately on finished samples.
 */
#include "tools/pack/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

namespace assets {

namespace {

constexpr double kPeak = 0.5 * 32767;

std::vector<std::int16_t> toSamples(const std::vector<double>& wave) {
    std::vector<std::int16_t> samples(wave.size());
    std::transform(wave.begin(), wave.end(), samples.begin(), [](double value) {
        // Clamping comes before scaling because noise, with its gain of 1.6, can pass 1.0 and
        // would otherwise exceed kPeak.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * kPeak));
    });
    return samples;
}

// Quick rise, smooth fall to exactly zero at the end: no clicks.
double envelope(double t, double length, double attack) {
    if (t < attack) return t / attack;
    // The floor keeps the division valid when length is no longer than attack.
    const double rest = std::max(length - attack, 1e-6);
    const double falling = 1.0 - (t - attack) / rest;
    // Past the end falling is negative, and squaring it unclamped would make the sound swell
    // again. Halfway down the fall the gain is 0.25.
    return std::max(falling, 0.0) * std::max(falling, 0.0);
}

double sine(double phase) { return std::sin(2 * std::numbers::pi * phase); }

std::vector<double> blip(double pitch, double length) {
    std::vector<double> wave(static_cast<std::size_t>(length * kSoundSampleRate));
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        wave[i] = envelope(t, length, 0.005) * (sine(pitch * t) + 0.3 * sine(2 * pitch * t)) / 1.3;
    }
    return wave;
}

// Two rising notes, a fifth apart.
std::vector<double> chime(double pitch, double length) {
    std::vector<double> wave(static_cast<std::size_t>(length * kSoundSampleRate));
    const double half = length / 2;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        const bool second = t >= half;
        // Time restarts for the second note, so its envelope and phase both begin at zero and the
        // join is silent. A pitch of 220 Hz is followed by 330 Hz.
        const double local = second ? t - half : t;
        const double note = second ? pitch * 1.5 : pitch;
        wave[i] = envelope(local, half, 0.004) * (sine(note * local) + 0.25 * sine(3 * note * local)) / 1.25;
    }
    return wave;
}

// Filtered noise whose brightness follows the name: water, air, rubbing.
std::vector<double> noise(double pitch, double length, std::uint32_t seed) {
    std::vector<double> wave(static_cast<std::size_t>(length * kSoundSampleRate));
    // Xorshift maps zero to zero, so the low bit is set to keep the state from sticking there.
    std::uint32_t state = seed | 1u;
    // A larger factor follows the white noise more closely and sounds brighter: 220 Hz gives 0.11,
    // 1000 Hz gives 0.5.
    const double smoothing = std::clamp(pitch / 2000.0, 0.05, 0.9);
    double filtered = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        filtered += smoothing * (white - filtered);
        const double t = static_cast<double>(i) / kSoundSampleRate;
        wave[i] = envelope(t, length, 0.01) * filtered * 1.6;
    }
    return wave;
}

std::vector<double> sweep(double pitch, double length, bool upwards) {
    std::vector<double> wave(static_cast<std::size_t>(length * kSoundSampleRate));
    const double from = upwards ? pitch : pitch * 2;
    const double to = upwards ? pitch * 2 : pitch;
    double phase = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        // Phase is summed step by step because the frequency changes. Multiplying the current
        // frequency by t instead would make a rise from 220 Hz end near 660 Hz rather than 440.
        phase += (from + (to - from) * t / length) / kSoundSampleRate;
        wave[i] = envelope(t, length, 0.01) * sine(phase);
    }
    return wave;
}

// Eight notes of a pentatonic tune over a soft bass, four seconds; every note
// dies out before the next, so the loop joins without a click.
std::vector<double> music(double pitch, std::uint32_t seed) {
    constexpr double kNote = 0.5;
    constexpr int kNotes = 8;
    constexpr std::array<int, 5> kScale{0, 2, 4, 7, 9};
    std::vector<double> wave(static_cast<std::size_t>(kNote * kNotes * kSoundSampleRate));
    const std::size_t perNote = wave.size() / kNotes;
    const double root = pitch / 2;
    for (int note = 0; note < kNotes; ++note) {
        // Each note reads the seed three bits further along, up to a shift of 21, and the
        // remainder by five picks the scale step. Notes 3 and 7 go up an octave, so step 4 becomes
        // 16.
        const int step = kScale[(seed >> (note * 3)) % kScale.size()] + (note % 4 == 3 ? 12 : 0);
        const double frequency = root * std::pow(2.0, step / 12.0);
        const double bass = root / 2 * (note < kNotes / 2 ? 1.0 : 1.5);
        for (std::size_t i = 0; i < perNote; ++i) {
            const double t = static_cast<double>(i) / kSoundSampleRate;
            const double voice = envelope(t, kNote, 0.02) * sine(frequency * t);
            const double low = envelope(t, kNote, 0.05) * sine(bass * t);
            wave[note * perNote + i] = 0.6 * voice + 0.3 * low;
        }
    }
    return wave;
}

}  // namespace

std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast stops bytes above 127 from sign-extending where char is signed, which would
        // make the hash differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

SynthesisedSound synthesiseSound(const SoundEntry& entry) {
    const std::uint32_t hash = nameHash(entry.name);
    // Semitones over three octaves from 220 Hz: near names still sound apart.
    const double pitch = 220.0 * std::pow(2.0, static_cast<double>(hash % 36) / 12.0);
    // The remainder is 0 to 40, giving 0.1 to 0.5 s in steps of 10 ms. Music ignores this length.
    const double length = 0.1 + static_cast<double>((hash >> 8) % 41) / 100.0;
    std::vector<double> wave;
    switch (entry.style) {
        case SoundStyle::Blip: wave = blip(pitch, length); break;
        case SoundStyle::Chime: wave = chime(pitch, length); break;
        case SoundStyle::Noise: wave = noise(pitch, length, hash); break;
        case SoundStyle::Sweep: wave = sweep(pitch, length, (hash >> 16) & 1); break;
        case SoundStyle::Music: wave = music(pitch, hash); break;
    }
    return {toSamples(wave), pitch};
}

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, std::string& error) {
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    const auto put32 = [&](std::uint32_t value) {
        // Low byte first, as WAV requires, whatever the byte order of the host.
        const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                               static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
        file.write(bytes, 4);
    };
    const auto put16 = [&](std::uint16_t value) {
        const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
        file.write(bytes, 2);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: 2205 samples make 4410
    // data bytes and 4446 here.
    put32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // integer PCM
    put16(1);  // mono
    put32(kSoundSampleRate);
    put32(kSoundSampleRate * 2);
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(dataBytes);
    for (const std::int16_t sample : samples) put16(static_cast<std::uint16_t>(sample));
    if (!file) {
        error = "failed while writing " + path.string();
        return false;
    }
    return true;
}

}  // namespace assets
