#pragma once
// Writes a particle description (an XML property list of emitter settings)
// whose values make it burst, shower, spray, stream or smoke as its row says.

#include <map>
#include <string>
#include <string_view>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

// Every numeric key with the style's value, the row's colour and overrides applied.
std::map<std::string, double, std::less<>> particleProperties(const ParticleEntry& entry);
std::string particleDescriptionXml(const ParticleEntry& entry);

}  // namespace assets
