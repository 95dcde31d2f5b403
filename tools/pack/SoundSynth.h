#pragma once
// Makes a short sound that is different for every name, so a listener (or a
// test reading the recording audio engine) can tell effects apart.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

constexpr int kSoundSampleRate = 22050;

struct SynthesisedSound {
    std::vector<std::int16_t> samples;  // mono
    double pitchHz = 0;                 // the main pitch, drawn from the name
};

std::uint32_t nameHash(std::string_view name);
// Effects last 0.1 to 0.5 s; music a few seconds that loop.
SynthesisedSound synthesiseSound(const SoundEntry& entry);
bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, std::string& error);

}  // namespace assets
