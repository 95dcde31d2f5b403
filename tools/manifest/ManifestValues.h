#pragma once
// The small value syntaxes of manifest rows (sizes, colours, style words) and
// the particle property keys a row may set, shared by the parser and the pack.

#include <optional>
#include <string_view>
#include <vector>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

// "340x400"; both sides whole numbers from 1 to 8192.
std::optional<ImageSize> parseImageSize(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Colour> parseColour(std::string_view text);
std::optional<double> parseNumber(std::string_view text);

std::optional<SoundStyle> parseSoundStyle(std::string_view word);
std::optional<ParticleStyle> parseParticleStyle(std::string_view word);
std::string_view soundStyleName(SoundStyle style);
std::string_view particleStyleName(ParticleStyle style);

// Numeric keys of a particle description, in the order the pack writes them.
const std::vector<std::string_view>& particlePropertyKeys();
bool isParticlePropertyKey(std::string_view key);

}  // namespace assets
