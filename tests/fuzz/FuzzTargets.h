#pragma once
// One entry per parser of outside input. Each takes any bytes and must return
// without crashing; the mutation runs in FuzzSmokeTest.cpp call them, and a
// libFuzzer main can wrap any one of them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

void particleDescription(const std::uint8_t* data, std::size_t size);
// Writes the bytes as the settings file, loads it, reads, writes and flushes.
void settingsFile(const std::uint8_t* data, std::size_t size, const std::string& folder);
void pngImage(const std::uint8_t* data, std::size_t size);
void assetManifest(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
